// Reads a settings file, writes one key into it and reads it again. The input is one header line,
// "section|key|probe section|probe key|value", then the bytes of the file. The value is written as a text to the
// key and as a path to the key with "@path" appended. The text must read back as written, the path exactly, and
// the probe key, when it is neither, must read as it did before the write.
#include "FuzzSupport.h"
#include "platform/ports/AtomicFileSaver.h"
#include "platform/profile/Profile.h"

#include <QStringDecoder>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

enum class NameKind { Section, Key };

// A name the writer can store: one line, no outer blanks, nothing the reader takes for structure.
bool isStorableName(const QString &name, NameKind kind)
{
    if (name.contains(u'\r') || name.contains(u'\n'))
        return false;
    if (!name.isEmpty() && (name.front().isSpace() || name.back().isSpace()))
        return false;
    if (kind == NameKind::Section)
        return !name.contains(u']');
    return !name.isEmpty() && !name.contains(u'=') && !name.startsWith(u';') && !name.startsWith(u'[');
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct Header {
    QString section;
    QString key;
    QString probeSection;
    QString probeKey;
    QString value; // the rest of the line, "|" included
};

// UTF-8 text, a byte-order mark at its start included.
QString text(QByteArrayView utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decoder(utf8);
}

std::optional<Header> parseHeader(QByteArrayView line)
{
    QString names[4];
    qsizetype start = 0;
    for (QString &name : names) {
        const qsizetype bar = line.indexOf('|', start);
        if (bar < 0)
            return std::nullopt;
        name = text(line.sliced(start, bar - start));
        start = bar + 1;
    }
    return Header { names[0], names[1], names[2], names[3], text(line.sliced(start)) };
}

constexpr int wholeValue = 1 << 20;
const QString missing = QStringLiteral("\u0001missing");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ScratchFile scratch(QStringLiteral("TAVISUP.INI"));
    const QByteArrayView input(data, static_cast<qsizetype>(size));
    const qsizetype headerEnd = input.indexOf('\n');
    if (headerEnd < 0)
        return 0;
    const std::optional<Header> header = parseHeader(input.first(headerEnd));
    if (!header)
        return 0;
    const auto &[section, key, probeSection, probeKey, value] = *header;
    scratch.fill(input.sliced(headerEnd + 1).toByteArray());

    const Profile::Snapshot before(scratch.path());
    const QString probeBefore = before.readString(probeSection, probeKey, missing, wholeValue);
    before.readString(section, key, missing, 50);
    before.readInt(section, key, -7);
    if (!isStorableName(section, NameKind::Section) || !isStorableName(key, NameKind::Key))
        return 0;

    const QString pathKey = key + QStringLiteral("@path");
    Profile::Editor editor(scratch.path());
    editor.write(section, key, value);
    editor.write(section, pathKey, value, Cp932::Content::Path);
    AtomicFileSaver saver;
    FUZZ_CHECK(editor.commit(saver, NewFileMode::Shared).ok());

    const Profile::Snapshot after(scratch.path());
    FUZZ_CHECK(readsBackAs(after.readString(section, key, missing, wholeValue), value));
    FUZZ_CHECK(after.readString(section, pathKey, missing, wholeValue) == withLineBreaksAsSpaces(value));
    // A file that must become UTF-8 has its undecodable bytes turned into U+FFFD, which a name holding U+FFFD
    // may then match; no real name holds it.
    const bool probeIsReal
        = !probeSection.contains(QChar::ReplacementCharacter) && !probeKey.contains(QChar::ReplacementCharacter);
    if (probeIsReal && !(sameName(section, probeSection) && (sameName(key, probeKey) || sameName(pathKey, probeKey))))
        FUZZ_CHECK(after.readString(probeSection, probeKey, missing, wholeValue) == probeBefore);
    return 0;
}
