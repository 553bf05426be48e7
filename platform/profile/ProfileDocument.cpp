#include "ProfileDocument.h"

#include "platform/text/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

constexpr QByteArrayView utf8Bom("\xEF\xBB\xBF");
constexpr QByteArrayView utf16LittleEndianBom("\xFF\xFE");
constexpr QByteArrayView utf16BigEndianBom("\xFE\xFF");

bool isBlank(char byte)
{
    return byte == ' ' || byte == '\t';
}

// Space, tab, CR, LF, "=" and the quote never occur as the second byte of a CP932 character, so the byte-wise
// searches and trims below are safe in both encodings.
QByteArrayView trimmed(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && isBlank(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && isBlank(bytes.back()))
        bytes.chop(1);
    return bytes;
}

// QString::fromUtf8 drops a byte-order mark at the start; one at the start of a line or a value is text here.
QString fromUtf8KeepingBom(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decoder(bytes);
}

// Whether the first byte after leading blanks is "[": only then can the line be a section header.
bool mayBeHeader(QByteArrayView line)
{
    qsizetype start = 0;
    while (start < line.size() && isBlank(line[start]))
        ++start;
    return start < line.size() && line[start] == '[';
}

qsizetype lineBreaks(QByteArrayView text)
{
    qsizetype count = 0;
    const char *at = text.data();
    const char *const end = at + text.size();
    while (const auto *newline = static_cast<const char *>(std::memchr(at, '\n', static_cast<size_t>(end - at)))) {
        ++count;
        at = newline + 1;
    }
    return count;
}

bool isAscii(QByteArrayView bytes)
{
    unsigned char any = 0;
    for (const char byte : bytes)
        any |= static_cast<unsigned char>(byte);
    return any < 0x80;
}

char asciiLower(char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

// A value to be stored so that reading it back gives it unchanged: a line break would start a new line of the
// file, and outer blanks or outer quotes would be taken away by the reader unless the value is quoted.
QString storedForm(const QString &value)
{
    QString stored = value;
    stored.replace(QLatin1Char('\r'), QLatin1Char(' '));
    stored.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const auto isBlankChar = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    const bool outerBlank = !stored.isEmpty() && (isBlankChar(stored.front()) || isBlankChar(stored.back()));
    const bool outerQuotes
        = stored.size() >= 2 && stored.front() == QLatin1Char('"') && stored.back() == QLatin1Char('"');
    if (outerBlank || outerQuotes)
        return QLatin1Char('"') + stored + QLatin1Char('"');
    return stored;
}

} // namespace

ProfileDocument ProfileDocument::fromBytes(QByteArray bytes)
{
    ProfileDocument document;
    const QByteArrayView view(bytes);
    if (view.startsWith(utf16LittleEndianBom) || view.startsWith(utf16BigEndianBom)) {
        const bool little = view.startsWith(utf16LittleEndianBom);
        QStringDecoder decoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        bytes = utf8Bom.toByteArray() + QString(decoder(view.sliced(2))).toUtf8();
        document.m_utf16 = little ? Utf16::LittleEndian : Utf16::BigEndian;
    }
    document.m_text = std::move(bytes);
    const char *const text = document.m_text.constData();
    const qsizetype textSize = document.m_text.size();
    qsizetype begin = 0;
    if (QByteArrayView(document.m_text).startsWith(utf8Bom)) {
        document.m_encoding = Encoding::Utf8;
        begin = utf8Bom.size();
    }
    // Counted first, so that a large file fills the line list without growing it.
    document.m_lines.reserve(lineBreaks(QByteArrayView(text + begin, textSize - begin)) + 1);
    while (begin < textSize) {
        const auto *newline
            = static_cast<const char *>(std::memchr(text + begin, '\n', static_cast<size_t>(textSize - begin)));
        const qsizetype end = newline ? newline - text : textSize;
        const qsizetype size = end > begin && text[end - 1] == '\r' ? end - begin - 1 : end - begin;
        const QByteArrayView line(text + begin, size);
        const bool header = mayBeHeader(line) && parse(line, document.m_encoding).kind == LineKind::Section;
        document.m_lines.push_back(Line { begin, size, header });
        begin = end + 1;
    }
    document.indexSections();
    return document;
}

ProfileDocument::Parts ProfileDocument::parse(QByteArrayView bytes, Encoding encoding)
{
    Parts parts;
    qsizetype start = 0;
    while (start < bytes.size() && isBlank(bytes[start]))
        ++start;
    if (start == bytes.size() || bytes[start] == ';')
        return parts;

    if (bytes[start] == '[') {
        // "]" can be the second byte of a CP932 character: step over double-byte characters, of which a name in
        // ASCII up to its first "]" has none.
        qsizetype close = bytes.indexOf(']', start + 1);
        if (close < 0)
            return parts;
        if (encoding == Encoding::Cp932 && !isAscii(bytes.sliced(start + 1, close - start - 1))) {
            close = start + 1;
            while (close < bytes.size() && bytes[close] != ']')
                close += Cp932::isLeadByte(static_cast<unsigned char>(bytes[close])) ? 2 : 1;
        }
        if (close >= bytes.size())
            return parts;
        parts.kind = LineKind::Section;
        parts.name = trimmed(bytes.sliced(start + 1, close - start - 1));
        return parts;
    }

    const auto *equals
        = static_cast<const char *>(std::memchr(bytes.data() + start, '=', static_cast<size_t>(bytes.size() - start)));
    if (!equals)
        return parts;
    const QByteArrayView name = trimmed(bytes.sliced(start, equals - bytes.data() - start));
    if (name.isEmpty())
        return parts;
    parts.kind = LineKind::Key;
    parts.name = name;
    parts.value = trimmed(bytes.sliced(equals - bytes.data() + 1));
    return parts;
}

QByteArrayView ProfileDocument::text(const Line &line) const
{
    return QByteArrayView(m_text).sliced(line.begin, line.size);
}

ProfileDocument::Parts ProfileDocument::parts(const Line &line) const
{
    return parse(text(line), m_encoding);
}

ProfileDocument::Line ProfileDocument::addText(const QByteArray &bytes)
{
    const Line line { m_text.size(), bytes.size(), parse(bytes, m_encoding).kind == LineKind::Section };
    m_text += bytes;
    return line;
}

// In a UTF-8 file a text that fits CP932 is stored as a CP932 file would give it back, so that it reads the same
// in either and the file can become CP932 again; a path is stored exactly. Names are texts.
std::optional<QByteArray> ProfileDocument::encoded(const QString &text, Cp932::Content content) const
{
    if (m_encoding == Encoding::Cp932)
        return Cp932::encode(text, content);
    if (content == Cp932::Content::Path)
        return text.toUtf8();
    const std::optional<QByteArray> cp932 = Cp932::encode(text);
    return (cp932 ? Cp932::decode(*cp932) : text).toUtf8();
}

// ASCII letters match without regard to case; every other byte must be equal, and the second byte of a CP932
// character is never folded.
bool ProfileDocument::sameName(QByteArrayView a, QByteArrayView b) const
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
        if (m_encoding == Encoding::Cp932 && Cp932::isLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            ++i;
            if (a[i] != b[i])
                return false;
        }
    }
    return true;
}

// The form in which names that sameName() matches are equal: ASCII letters in lower case, every other byte and
// the second byte of a CP932 character as they are.
QByteArray ProfileDocument::folded(QByteArrayView name) const
{
    QByteArray result(name.size(), Qt::Uninitialized);
    char *out = result.data();
    for (qsizetype i = 0; i < name.size(); ++i) {
        out[i] = asciiLower(name[i]);
        if (m_encoding == Encoding::Cp932 && Cp932::isLeadByte(static_cast<unsigned char>(name[i]))
            && i + 1 < name.size()) {
            ++i;
            out[i] = name[i];
        }
    }
    return result;
}

// The hash of folded(name), made without the folded copy.
size_t ProfileDocument::foldedHash(QByteArrayView name) const
{
    constexpr size_t prime = 0x100000001b3;
    size_t hash = 0xcbf29ce484222325;
    for (qsizetype i = 0; i < name.size(); ++i) {
        hash = (hash ^ static_cast<unsigned char>(asciiLower(name[i]))) * prime;
        if (m_encoding == Encoding::Cp932 && Cp932::isLeadByte(static_cast<unsigned char>(name[i]))
            && i + 1 < name.size()) {
            ++i;
            hash = (hash ^ static_cast<unsigned char>(name[i])) * prime;
        }
    }
    return hash;
}

ProfileDocument::SectionIndex *ProfileDocument::findSection(QByteArrayView section) const
{
    const auto found = m_sections.find(foldedHash(section));
    if (found == m_sections.end())
        return nullptr;
    if (sameName(parts(m_lines[found->header]).name, section))
        return &found.value();
    const auto other = m_sharingHash.find(folded(section));
    return other == m_sharingHash.end() ? nullptr : &other.value();
}

qsizetype ProfileDocument::sectionEnd(qsizetype header) const
{
    qsizetype end = header + 1;
    while (end < std::ssize(m_lines) && !m_lines[end].header)
        ++end;
    return end;
}

// Indexing the keys costs more than one scan, so a section read once, as by a single read or write of the file,
// is only scanned.
qsizetype ProfileDocument::findKey(SectionIndex &section, QByteArrayView key) const
{
    if (!std::exchange(section.searched, true)) {
        const qsizetype end = sectionEnd(section.header);
        for (qsizetype i = section.header + 1; i < end; ++i) {
            const Parts line = parts(m_lines[i]);
            if (line.kind == LineKind::Key && sameName(line.name, key))
                return i;
        }
        return -1;
    }
    if (!section.keys) {
        QHash<QByteArray, qsizetype> &keys = section.keys.emplace();
        const qsizetype end = sectionEnd(section.header);
        for (qsizetype i = section.header + 1; i < end; ++i) {
            const Parts line = parts(m_lines[i]);
            if (line.kind != LineKind::Key)
                continue;
            const QByteArray name = folded(line.name);
            if (!keys.contains(name))
                keys.insert(name, i - section.header);
        }
    }
    const auto found = section.keys->constFind(folded(key));
    return found == section.keys->cend() ? -1 : section.header + found.value();
}

// Only the first header of a name is indexed: later sections of the same name are never read.
void ProfileDocument::indexSection(qsizetype header, QByteArrayView name)
{
    const size_t hash = foldedHash(name);
    const auto first = m_sections.constFind(hash);
    if (first == m_sections.cend()) {
        m_sections.emplace(hash, SectionIndex { header, false, std::nullopt });
        return;
    }
    if (sameName(parts(m_lines[first->header]).name, name))
        return;
    QByteArray key = folded(name);
    if (!m_sharingHash.contains(key))
        m_sharingHash.insert(std::move(key), SectionIndex { header, false, std::nullopt });
}

void ProfileDocument::indexSections()
{
    m_sections.clear();
    m_sharingHash.clear();
    m_sections.reserve(std::count_if(m_lines.begin(), m_lines.end(), [](const Line &line) { return line.header; }));
    for (qsizetype i = 0; i < std::ssize(m_lines); ++i) {
        if (m_lines[i].header)
            indexSection(i, parts(m_lines[i]).name);
    }
}

std::optional<QString> ProfileDocument::value(const QString &section, const QString &key, qsizetype maxBytes) const
{
    const std::optional<QByteArray> sectionBytes = encoded(section);
    const std::optional<QByteArray> keyBytes = encoded(key);
    if (!sectionBytes || !keyBytes || keyBytes->isEmpty())
        return std::nullopt;
    SectionIndex *const found = findSection(*sectionBytes);
    if (!found)
        return std::nullopt;
    const qsizetype keyLine = findKey(*found, *keyBytes);
    if (keyLine < 0)
        return std::nullopt;

    QByteArrayView raw = parts(m_lines[keyLine]).value;
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
        raw = raw.sliced(1, raw.size() - 2);
    if (m_encoding == Encoding::Utf8)
        return Cp932::prefixWithin(fromUtf8KeepingBom(raw), maxBytes).toString();
    return Cp932::decode(raw.first(Cp932::safePrefixLength(raw, maxBytes)));
}

void ProfileDocument::convertToUtf8()
{
    const QByteArray cp932 = std::exchange(m_text, QByteArray());
    const std::vector<Line> lines = std::exchange(m_lines, std::vector<Line>());
    m_encoding = Encoding::Utf8;
    m_lines.reserve(lines.size());
    for (const Line &line : lines)
        m_lines.push_back(addText(Cp932::decode(QByteArrayView(cp932).sliced(line.begin, line.size)).toUtf8()));
    indexSections();
}

// The header reads back as a section of its own (an encoded name holds whole characters, so the closing bracket
// is found), so the key line belongs to it: a section new to the index has no key index yet, and a later one of
// a known name is never read.
void ProfileDocument::appendSection(const QByteArray &header, const QByteArray &keyLine)
{
    for (const QByteArray &lineText : { header, keyLine }) {
        m_lines.push_back(addText(lineText));
        if (m_lines.back().header)
            indexSection(std::ssize(m_lines) - 1, parts(m_lines.back()).name);
    }
}

// `at` is after the last key of the section, so no key of it moves.
void ProfileDocument::insertKeyLine(SectionIndex &section, qsizetype at, const QByteArray &lineText)
{
    m_lines.insert(m_lines.begin() + at, addText(lineText));
    const Parts line = parts(m_lines[at]);
    if (line.kind == LineKind::Section) {
        // A key named like "[x]" starts a section: start the index over.
        indexSections();
        return;
    }
    const auto moveDown = [at](SectionIndex &other) {
        if (other.header >= at)
            ++other.header;
    };
    std::for_each(m_sections.begin(), m_sections.end(), moveDown);
    std::for_each(m_sharingHash.begin(), m_sharingHash.end(), moveDown);
    if (line.kind == LineKind::Key && section.keys) {
        const QByteArray name = folded(line.name);
        if (!section.keys->contains(name))
            section.keys->insert(name, at - section.header);
    }
}

void ProfileDocument::setValue(const QString &section, const QString &key, const QString &value, Cp932::Content content)
{
    if (key.isEmpty())
        return;
    const QString stored = storedForm(value);
    if (!encoded(section) || !encoded(key) || !encoded(stored, content))
        convertToUtf8();
    const QByteArray sectionBytes = *encoded(section);
    const QByteArray keyBytes = *encoded(key);
    const QByteArray valueBytes = *encoded(stored, content);

    SectionIndex *const found = findSection(sectionBytes);
    if (!found) {
        appendSection('[' + sectionBytes + ']', keyBytes + '=' + valueBytes);
        return;
    }
    const qsizetype keyLine = findKey(*found, keyBytes);
    if (keyLine >= 0) {
        // The key keeps the spelling the file gave it, so the index stays as it is.
        const QByteArray name = parts(m_lines[keyLine]).name.toByteArray();
        m_lines[keyLine] = addText(name + '=' + valueBytes);
        return;
    }
    qsizetype insertAt = found->header + 1;
    const qsizetype end = sectionEnd(found->header);
    for (qsizetype i = found->header + 1; i < end; ++i) {
        if (parts(m_lines[i]).kind == LineKind::Key)
            insertAt = i + 1;
    }
    insertKeyLine(*found, insertAt, keyBytes + '=' + valueBytes);
}

QByteArray ProfileDocument::toBytes() const
{
    QByteArray bytes;
    if (m_utf16 != Utf16::No) {
        for (const Line &line : m_lines) {
            bytes += text(line);
            bytes += "\r\n";
        }
        QStringEncoder encoder(m_utf16 == Utf16::LittleEndian ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                               QStringEncoder::Flag::WriteBom);
        return encoder(fromUtf8KeepingBom(bytes));
    }
    if (m_encoding == Encoding::Utf8) {
        // A file that had to become UTF-8 goes back to CP932 as soon as everything in it fits again, so that
        // Windows' own readers can read it. Any line may hold a path: each must fit exactly.
        bool fits = true;
        for (const Line &line : m_lines) {
            const std::optional<QByteArray> cp932 = Cp932::encode(fromUtf8KeepingBom(text(line)), Cp932::Content::Path);
            if (!cp932) {
                fits = false;
                break;
            }
            bytes += *cp932;
            bytes += "\r\n";
        }
        if (fits)
            return bytes;
        bytes = utf8Bom.toByteArray();
    }
    qsizetype size = bytes.size();
    for (const Line &line : m_lines)
        size += line.size + 2;
    bytes.reserve(size);
    for (const Line &line : m_lines) {
        bytes += text(line);
        bytes += "\r\n";
    }
    return bytes;
}
