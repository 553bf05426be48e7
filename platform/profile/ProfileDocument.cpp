#include "ProfileDocument.h"

#include "platform/text/Cp932.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

constexpr QByteArrayView utf8Bom("\xEF\xBB\xBF");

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
    document.m_source = std::move(bytes);
    QByteArrayView rest = document.m_source;
    document.m_lines.reserve(std::count(rest.begin(), rest.end(), '\n') + 1);
    if (rest.startsWith(utf8Bom)) {
        document.m_encoding = Encoding::Utf8;
        rest = rest.sliced(utf8Bom.size());
    }
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        document.m_lines.append(parseLine(QByteArray::fromRawData(line.data(), line.size()), document.m_encoding));
    }
    return document;
}

ProfileDocument::Line ProfileDocument::parseLine(QByteArray text, Encoding encoding)
{
    Line line;
    line.text = std::move(text);
    const QByteArrayView bytes = line.text;
    qsizetype start = 0;
    while (start < bytes.size() && isBlank(bytes[start]))
        ++start;
    if (start == bytes.size() || bytes[start] == ';')
        return line;

    if (bytes[start] == '[') {
        // "]" can be the second byte of a CP932 character: step over double-byte characters.
        qsizetype close = start + 1;
        while (close < bytes.size() && bytes[close] != ']') {
            const bool doubleByte
                = encoding == Encoding::Cp932 && Cp932::isLeadByte(static_cast<unsigned char>(bytes[close]));
            close += doubleByte ? 2 : 1;
        }
        if (close >= bytes.size())
            return line;
        const QByteArrayView name = trimmed(bytes.sliced(start + 1, close - start - 1));
        line.kind = LineKind::Section;
        line.nameBegin = name.data() - bytes.data();
        line.nameEnd = line.nameBegin + name.size();
        return line;
    }

    const qsizetype equals = bytes.indexOf('=', start);
    if (equals < 0)
        return line;
    const QByteArrayView name = trimmed(bytes.sliced(start, equals - start));
    if (name.isEmpty())
        return line;
    const QByteArrayView value = trimmed(bytes.sliced(equals + 1));
    line.kind = LineKind::Key;
    line.nameBegin = name.data() - bytes.data();
    line.nameEnd = line.nameBegin + name.size();
    line.valueBegin = value.isEmpty() ? equals + 1 : value.data() - bytes.data();
    line.valueEnd = line.valueBegin + value.size();
    return line;
}

std::optional<QByteArray> ProfileDocument::encoded(const QString &text) const
{
    if (m_encoding == Encoding::Utf8)
        return text.toUtf8();
    return Cp932::encode(text);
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

qsizetype ProfileDocument::findSection(QByteArrayView section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == LineKind::Section && sameName(m_lines[i].name(), section))
            return i;
    }
    return -1;
}

qsizetype ProfileDocument::sectionEnd(qsizetype header) const
{
    qsizetype end = header + 1;
    while (end < m_lines.size() && m_lines[end].kind != LineKind::Section)
        ++end;
    return end;
}

qsizetype ProfileDocument::findKey(qsizetype header, QByteArrayView key) const
{
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == LineKind::Key && sameName(m_lines[i].name(), key))
            return i;
    }
    return -1;
}

std::optional<QString> ProfileDocument::value(const QString &section, const QString &key, qsizetype maxBytes) const
{
    const std::optional<QByteArray> sectionBytes = encoded(section);
    const std::optional<QByteArray> keyBytes = encoded(key);
    if (!sectionBytes || !keyBytes || keyBytes->isEmpty())
        return std::nullopt;
    const qsizetype header = findSection(*sectionBytes);
    if (header < 0)
        return std::nullopt;
    const qsizetype keyLine = findKey(header, *keyBytes);
    if (keyLine < 0)
        return std::nullopt;

    QByteArrayView raw = m_lines[keyLine].rawValue();
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
        raw = raw.sliced(1, raw.size() - 2);
    if (m_encoding == Encoding::Utf8)
        return Cp932::prefixWithin(fromUtf8KeepingBom(raw), maxBytes).toString();
    return Cp932::decode(raw.first(Cp932::safePrefixLength(raw, maxBytes)));
}

void ProfileDocument::convertToUtf8()
{
    for (Line &line : m_lines)
        line = parseLine(Cp932::decode(line.text).toUtf8(), Encoding::Utf8);
    m_encoding = Encoding::Utf8;
}

void ProfileDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    if (key.isEmpty())
        return;
    const QString stored = storedForm(value);
    if (!encoded(section) || !encoded(key) || !encoded(stored))
        convertToUtf8();
    const QByteArray sectionBytes = *encoded(section);
    const QByteArray keyBytes = *encoded(key);
    const QByteArray valueBytes = *encoded(stored);

    const qsizetype header = findSection(sectionBytes);
    if (header < 0) {
        m_lines.append(parseLine('[' + sectionBytes + ']', m_encoding));
        m_lines.append(parseLine(keyBytes + '=' + valueBytes, m_encoding));
        return;
    }
    const qsizetype keyLine = findKey(header, keyBytes);
    if (keyLine >= 0) {
        // The key keeps the spelling the file gave it.
        Line &line = m_lines[keyLine];
        line = parseLine(line.name().toByteArray() + '=' + valueBytes, m_encoding);
        return;
    }
    qsizetype insertAt = header + 1;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == LineKind::Key)
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, parseLine(keyBytes + '=' + valueBytes, m_encoding));
}

QByteArray ProfileDocument::toBytes() const
{
    QByteArray bytes;
    if (m_encoding == Encoding::Utf8) {
        // A file that had to become UTF-8 goes back to CP932 as soon as everything in it fits again, so that
        // Windows' own readers can read it.
        bool fits = true;
        for (const Line &line : m_lines) {
            const std::optional<QByteArray> cp932 = Cp932::encode(fromUtf8KeepingBom(line.text));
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
        size += line.text.size() + 2;
    bytes.reserve(size);
    for (const Line &line : m_lines) {
        bytes += line.text;
        bytes += "\r\n";
    }
    return bytes;
}
