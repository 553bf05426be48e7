#pragma once

#include <cstddef>
#include <string>

// A dropped file's full path taken apart at its "/" separators (a "\" is part of a name here), reading it as
// Shift-JIS: the second byte of a double-byte character never counts as ".". File name and extension are each at
// most 255 bytes.
struct DroppedPath {
    std::string directory; // up to and including the last separator
    std::string fileName; // without the extension
    std::string extension; // from the last "." of the name, dot included; empty when there is none
};

DroppedPath splitDroppedPath(const char *path);

// ".COM" or ".EXE" in any case of the ASCII letters.
bool isProgramExtension(const std::string &extension);

// The command line that starts the dropped file and nothing else, split as the host's shell splits a command line
// (blanks separate words, double quotes group them, three double quotes in a row stand for one): the path itself
// when it holds no blank and no quote, otherwise in double quotes with each of its quotes tripled.
std::string commandLineFor(const char *path);

// The program of a command line split that way: its first word.
void programPart(const char *commandLine, char *program, size_t size);
