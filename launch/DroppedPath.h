#pragma once

#include <cstddef>
#include <string>

// A dropped file's full path taken apart, reading it as Shift-JIS: the second byte of a double-byte character
// never counts as "\", "/" or ".". File name and extension are each at most 255 bytes.
struct DroppedPath {
    std::string directory; // up to and including the last separator
    std::string fileName; // without the extension
    std::string extension; // from the last "." of the name, dot included; empty when there is none
};

DroppedPath splitDroppedPath(const char *path);

// ".COM" or ".EXE" in any case of the ASCII letters.
bool isProgramExtension(const std::string &extension);

// The command line that starts the dropped file: the path itself, in double quotes when it holds a blank.
std::string commandLineFor(const char *path);

// The program of a command line: the text before the first blank, or inside its leading double quotes.
void programPart(const char *commandLine, char *program, size_t size);
