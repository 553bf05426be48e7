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
            ++i;
        } else if (byte == '/') {
            nameStart = i + 1;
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

namespace {

// 2 for a lead byte followed by a second byte, else 1: a blank or a quote is never the second byte.
size_t characterWidth(const std::string &text, size_t at)
{
    if (!isLeadByte(static_cast<unsigned char>(text[at])) || at + 1 >= text.size())
        return 1;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    return (second >= 0x40 && second <= 0x7E) || (second >= 0x80 && second <= 0xFC) ? 2 : 1;
}

bool isAsciiBlank(unsigned char byte)
{
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

// The ideographic space of code page 932.
bool isWideBlank(const std::string &text, size_t at)
{
    return static_cast<unsigned char>(text[at]) == 0x81 && at + 1 < text.size()
        && static_cast<unsigned char>(text[at + 1]) == 0x40;
}

// Whether the path must be quoted to stay one word: it holds a blank, a double quote, or a character of the
// user-defined area (lead bytes 0xF0-0xF9), where the host keeps characters code page 932 lacks, other blanks
// among them.
bool needsQuotes(const std::string &text)
{
    for (size_t i = 0; i < text.size(); i += characterWidth(text, i)) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (isAsciiBlank(byte) || byte == '"' || isWideBlank(text, i) || (byte >= 0xF0 && byte <= 0xF9))
            return true;
    }
    return false;
}

} // namespace

std::string commandLineFor(const char *path)
{
    const std::string text(path);
    if (!needsQuotes(text))
        return text;
    std::string line = "\"";
    for (const char byte : text)
        line += byte == '"' ? std::string(3, '"') : std::string(1, byte);
    return line + '"';
}

void programPart(const char *commandLine, char *program, size_t size)
{
    if (size == 0)
        return;
    const std::string text(commandLine);
    size_t at = 0;
    std::string word;
    bool quoted = false;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '"') {
            // A run of quotes: every third stands for a quote itself, and a run of one more opens or closes.
            size_t run = 0;
            for (; at < text.size() && text[at] == '"'; ++at)
                ++run;
            word.append(run / 3, '"');
            if (run % 3 == 1)
                quoted = !quoted;
            continue;
        }
        // A blank ends the word; an empty word ("" alone) is no word at all.
        if (!quoted && (isAsciiBlank(byte) || isWideBlank(text, at))) {
            if (!word.empty())
                break;
            at += characterWidth(text, at);
            continue;
        }
        const size_t width = characterWidth(text, at);
        word.append(text, at, width);
        at += width;
    }
    const size_t copied = std::min(word.size(), size - 1);
    std::memcpy(program, word.data(), copied);
    program[copied] = '\0';
}
