/*
 * Takes a dropped file's path apart and writes or reads the command line around it. One pass over
 * the bytes notes where the name starts and where its last dot is, stepping over double-byte
 * pairs, and the parts are then cut to length. The command line functions can search for plain
 * blanks and quotes, as neither value occurs as a Shift-JIS second byte.
 */
#include "DroppedPath.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

constexpr size_t partLimit = 255;

bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The first `limit` bytes at most, never ending inside a double-byte character.
std::string cut(const std::string &text, size_t limit)
{
    size_t end = 0;
    while (end < text.size()) {
        // A lead byte at the very end has no partner and counts as one. After 254 single bytes a
        // pair no longer fits into 255, so the cut falls at 254.
        const size_t width = isLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size() ? 2 : 1;
        if (end + width > limit)
            break;
        end += width;
    }
    return text.substr(0, end);
}

} // namespace

DroppedPath splitDroppedPath(const char *path)
{
    const std::string text(path);
    size_t nameStart = 0;
    size_t lastDot = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (isLeadByte(byte)) {
            // Skips the second byte unread: in 0x83 0x5C the 0x5C has the value of a backslash but
            // belongs to the character.
            ++i;
        } else if (byte == '\\' || byte == '/') {
            nameStart = i + 1;
            // Forgets dots in directory names, so "C:\A.B\FILE" has no extension.
            lastDot = std::string::npos;
        } else if (byte == '.') {
            lastDot = i;
        }
    }
    DroppedPath parts;
    parts.directory = text.substr(0, nameStart);
    const size_t nameEnd = lastDot == std::string::npos ? text.size() : lastDot;
    parts.fileName = cut(text.substr(nameStart, nameEnd - nameStart), partLimit);
    if (lastDot != std::string::npos)
        parts.extension = cut(text.substr(lastDot), partLimit);
    return parts;
}

bool isProgramExtension(const std::string &extension)
{
    return strcasecmp(extension.c_str(), ".COM") == 0 || strcasecmp(extension.c_str(), ".EXE") == 0;
}

std::string commandLineFor(const char *path)
{
    const std::string text(path);
    return text.find(' ') == std::string::npos ? text : '"' + text + '"';
}

void programPart(const char *commandLine, char *program, size_t size)
{
    if (size == 0)
        return;
    const char *start = commandLine;
    const char *end = nullptr;
    if (*start == '"') {
        ++start;
        end = std::strchr(start, '"');
    } else {
        end = std::strchr(start, ' ');
    }
    // An opening quote that is never closed takes the rest of the line.
    const size_t length = end ? static_cast<size_t>(end - start) : std::strlen(start);
    const size_t copied = std::min(length, size - 1);
    std::memcpy(program, start, copied);
    program[copied] = '\0';
}
