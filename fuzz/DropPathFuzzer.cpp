// Takes arbitrary bytes apart as the path of a file dropped on a launch button, read as Shift-JIS. The directory
// runs to the last "/", the name to the last dot character after it, the extension from there; name and extension
// are each cut to whole characters within 255 bytes, and put together they give the path again when nothing was
// cut. The command line made for a path, split as the Shell splits it, starts exactly that path with no argument,
// whatever blanks and quotes it holds; the program part of any command line is the Shell's program, cut to its
// buffer without running past it. The first byte of the input is the size of that buffer, the rest is the path (up
// to a NUL byte, as the button gets it).
#include "FuzzSupport.h"
#include "launch/DroppedPath.h"
#include "platform/ports/CommandLine.h"
#include "platform/text/HostText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr size_t partLimit = 255;

// The CP932 characters of `bytes`, one or two bytes each; a lead byte at the end stands alone.
std::vector<std::string_view> characters(std::string_view bytes)
{
    std::vector<std::string_view> result;
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = Cp932::isLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
        result.push_back(bytes.substr(i, length));
        i += length;
    }
    return result;
}

bool isSeparator(std::string_view character)
{
    return character == "/";
}

// Where the last dot character of `bytes` begins; the end when there is none.
size_t lastDot(std::string_view bytes)
{
    size_t dot = bytes.size();
    size_t at = 0;
    for (const std::string_view character : characters(bytes)) {
        if (character == ".")
            dot = at;
        at += character.size();
    }
    return dot;
}

// Whether `part` is all of `whole`, or as many whole characters from its start as fit in the limit.
bool isCutOf(std::string_view part, std::string_view whole)
{
    if (!whole.starts_with(part))
        return false;
    size_t end = 0;
    for (const std::string_view character : characters(whole)) {
        if (end == part.size())
            return end + character.size() > partLimit;
        end += character.size();
    }
    return end == part.size() && end <= partLimit;
}

void checkSplit(const std::string &path)
{
    const DroppedPath parts = splitDroppedPath(path.c_str());
    FUZZ_CHECK(path.starts_with(parts.directory));
    FUZZ_CHECK(parts.directory.empty() || isSeparator(characters(parts.directory).back()));
    const std::string_view rest = std::string_view(path).substr(parts.directory.size());
    const std::vector<std::string_view> restCharacters = characters(rest);
    FUZZ_CHECK(std::none_of(restCharacters.begin(), restCharacters.end(), isSeparator));

    const size_t dot = lastDot(rest);
    FUZZ_CHECK(isCutOf(parts.fileName, rest.substr(0, dot)));
    FUZZ_CHECK(isCutOf(parts.extension, rest.substr(dot)));
    if (rest.size() <= partLimit)
        FUZZ_CHECK(parts.directory + parts.fileName + parts.extension == path);

    std::string upper = parts.extension;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    FUZZ_CHECK(isProgramExtension(parts.extension) == (upper == ".COM" || upper == ".EXE"));
}

// The program the Shell starts for a command line of host bytes, and its arguments.
CommandLine started(const std::string &commandLine)
{
    return splitCommandLine(HostText::decode(QByteArrayView(commandLine.data(), qsizetype(commandLine.size()))));
}

std::string hostBytes(const QString &text)
{
    return HostText::encode(text).toStdString();
}

// The program part of `commandLine` as the button reads it into a buffer of `bufferSize` bytes.
std::string programPartIn(const std::string &commandLine, size_t bufferSize)
{
    std::vector<char> buffer(bufferSize);
    programPart(commandLine.c_str(), buffer.data(), buffer.size());
    if (buffer.empty())
        return {};
    FUZZ_CHECK(std::find(buffer.begin(), buffer.end(), '\0') != buffer.end());
    return buffer.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t bufferSize = data[0];
    const std::string_view input(reinterpret_cast<const char *>(data + 1), size - 1);
    const std::string path(input.substr(0, input.find('\0')));

    checkSplit(path);
    // Paths the host's text holds byte for byte.
    const QString decoded = HostText::decode(QByteArrayView(path.data(), qsizetype(path.size())));
    const bool exact = hostBytes(decoded) == path;
    if (bufferSize > 0 && exact)
        FUZZ_CHECK(programPartIn(path, bufferSize) == hostBytes(started(path).program).substr(0, bufferSize - 1));
    if (!path.empty() && exact) {
        const std::string commandLine = commandLineFor(path.c_str());
        const CommandLine command = started(commandLine);
        FUZZ_CHECK(command.program == decoded && command.arguments.isEmpty());
        FUZZ_CHECK(programPartIn(commandLine, commandLine.size() + 1) == path);
    }
    return 0;
}
