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

// The user-defined area, where the host carries a character code page 932 lacks as two characters that together
// name its code point: lead bytes 0xF0-0xF9, 188 second bytes each.
constexpr unsigned firstUserLead = 0xF0;
constexpr unsigned lastUserLead = 0xF9;
constexpr unsigned userTrails = 188;
constexpr unsigned userCount = (lastUserLead - firstUserLead + 1) * userTrails;

bool isTrailByte(unsigned char byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// The index of the user-defined character at `at`, or -1.
long userIndex(const std::string &text, size_t at)
{
    if (at + 1 >= text.size())
        return -1;
    const auto lead = static_cast<unsigned char>(text[at]);
    const auto trail = static_cast<unsigned char>(text[at + 1]);
    if (lead < firstUserLead || lead > lastUserLead || !isTrailByte(trail))
        return -1;
    return static_cast<long>((lead - firstUserLead) * userTrails + trail - 0x40 - (trail > 0x7F ? 1 : 0));
}

// The code point carried by the pair of user-defined characters at `at`, or 0 when none is there.
char32_t carriedCodePoint(const std::string &text, size_t at)
{
    const long high = userIndex(text, at);
    const long low = high < 0 ? -1 : userIndex(text, at + 2);
    if (low < 0)
        return 0;
    const auto codePoint = static_cast<char32_t>(high * userCount + low);
    return codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF) ? 0 : codePoint;
}

// The bytes of the character at `at`: 4 for a carried code point, 2 for a lead byte with its second byte, else 1.
// A blank or a quote is never a second byte.
size_t characterWidth(const std::string &text, size_t at)
{
    if (carriedCodePoint(text, at))
        return 4;
    const bool pair = isLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size()
        && isTrailByte(static_cast<unsigned char>(text[at + 1]));
    return pair ? 2 : 1;
}

// The blanks of the host's splitting: ASCII white space, the separators of Unicode and U+0085.
bool isBlankCodePoint(char32_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A)
        || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool isBlankAt(const std::string &text, size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    const bool wideSpace = byte == 0x81 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0x40;
    return (byte < 0x80 && isBlankCodePoint(byte)) || wideSpace || isBlankCodePoint(carriedCodePoint(text, at));
}

// Whether the path must be quoted to stay one word: it holds a blank or a double quote.
bool needsQuotes(const std::string &text)
{
    for (size_t i = 0; i < text.size(); i += characterWidth(text, i)) {
        if (text[i] == '"' || isBlankAt(text, i))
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
        if (text[at] == '"') {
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
        if (!quoted && isBlankAt(text, at)) {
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
