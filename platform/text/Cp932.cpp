#include "Cp932.h"

#include <QtGlobal>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <string>

namespace {

constexpr const char *utf16Name = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";

// Opening a descriptor loads the converter, which costs far more than converting a line: each thread keeps one
// per direction.
class Converter {
public:
    Converter(const char *to, const char *from)
        : m_handle(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        if (isOpen())
            iconv_close(m_handle);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool isOpen() const { return m_handle != reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1)); }

    // One call to iconv from a clean state. Returns false with errno set when it stopped early.
    bool convert(const char *&in, size_t &inLeft, char *&out, size_t &outLeft)
    {
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        char *input = const_cast<char *>(in);
        const size_t result = iconv(m_handle, &input, &inLeft, &out, &outLeft);
        in = input;
        return result != static_cast<size_t>(-1);
    }

private:
    iconv_t m_handle;
};

Converter &decoder()
{
    thread_local Converter converter(utf16Name, "CP932");
    return converter;
}

Converter &encoder()
{
    thread_local Converter converter("CP932", utf16Name);
    return converter;
}

bool isTrailByte(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

bool isAscii(QByteArrayView bytes)
{
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) >= 0x80)
            return false;
    }
    return true;
}

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Characters a text stores in the code of a look-alike: the first four are what Linux input methods type where a
// Windows one types the look-alike (Windows itself writes "?" for them), the last three Windows folds itself.
struct Fold {
    char16_t from;
    char16_t to;
};
constexpr Fold textFolds[] = {
    { u'\u301C', u'\uFF5E' }, // WAVE DASH → FULLWIDTH TILDE (0x8160)
    { u'\u2212', u'\uFF0D' }, // MINUS SIGN → FULLWIDTH HYPHEN-MINUS (0x817C)
    { u'\u2016', u'\u2225' }, // DOUBLE VERTICAL LINE → PARALLEL TO (0x8161)
    { u'\u2014', u'\u2015' }, // EM DASH → HORIZONTAL BAR (0x815C)
    { u'\u00A2', u'\uFFE0' }, // CENT SIGN → FULLWIDTH CENT SIGN (0x8191)
    { u'\u00A3', u'\uFFE1' }, // POUND SIGN → FULLWIDTH POUND SIGN (0x8192)
    { u'\u00AC', u'\uFFE2' }, // NOT SIGN → FULLWIDTH NOT SIGN (0x81CA)
};

QString folded(const QString &text, Cp932::Content content)
{
    if (content == Cp932::Content::Path)
        return text;
    QString result = text;
    for (QChar &c : result) {
        for (const Fold &fold : textFolds) {
            if (c.unicode() == fold.from)
                c = QChar(fold.to);
        }
    }
    return result;
}

// Single bytes outside the JIS table that Windows reads as characters of their own and writes back; glibc's
// table leaves them out.
struct SingleByte {
    unsigned char byte;
    char16_t character;
};
constexpr SingleByte windowsSingleBytes[] = {
    { 0x80, u'\u0080' }, { 0xA0, u'\uF8F0' }, { 0xFD, u'\uF8F1' }, { 0xFE, u'\uF8F2' }, { 0xFF, u'\uF8F3' },
};

std::optional<char16_t> singleByteCharacter(unsigned char byte)
{
    for (const SingleByte &single : windowsSingleBytes) {
        if (single.byte == byte)
            return single.character;
    }
    return std::nullopt;
}

std::optional<char> singleByteOf(char16_t character)
{
    for (const SingleByte &single : windowsSingleBytes) {
        if (single.character == character)
            return static_cast<char>(single.byte);
    }
    return std::nullopt;
}

// Strict conversion of a stretch without single bytes of windowsSingleBytes, appended to out: false when a
// character has no CP932 code.
bool convertRun(QStringView text, QByteArray &out)
{
    Converter &converter = encoder();
    if (!converter.isOpen())
        return false;
    const qsizetype start = out.size();
    out.resize(start + text.size() * 2);
    const char *in = reinterpret_cast<const char *>(text.utf16());
    size_t inLeft = static_cast<size_t>(text.size()) * sizeof(char16_t);
    char *outPosition = out.data() + start;
    size_t outLeft = static_cast<size_t>(out.size() - start);
    if (!converter.convert(in, inLeft, outPosition, outLeft))
        return false;
    out.truncate(outPosition - out.data());
    return true;
}

// Strict conversion: false when a character has no CP932 code.
bool convertToCp932(QStringView text, QByteArray &out)
{
    out.clear();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const std::optional<char> single = singleByteOf(text[i].unicode());
        if (!single)
            continue;
        if (!convertRun(text.sliced(runStart, i - runStart), out))
            return false;
        out += *single;
        runStart = i + 1;
    }
    return convertRun(text.sliced(runStart), out);
}

// glibc maps a few characters to codes that read back as other characters (YEN SIGN to "\"); those have no
// CP932 form for us, or a path or a note would change on its way through the file.
bool convertExactly(QStringView text, QByteArray &out)
{
    return convertToCp932(text, out) && Cp932::decode(out) == text;
}

} // namespace

QString Cp932::decode(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);

    // A CP932 character, a single byte read on its own or a byte replaced by U+FFFD gives one UTF-16 unit: the buffer
    // only grows if glibc's table ever disagrees.
    std::u16string text(static_cast<size_t>(bytes.size()), u'\0');
    size_t written = 0;
    Converter &converter = decoder();
    const char *in = bytes.data();
    size_t inLeft = static_cast<size_t>(bytes.size());
    while (inLeft > 0) {
        if (text.size() - written < 2)
            text.resize(text.size() * 2 + 2);
        char *const outBegin = reinterpret_cast<char *>(text.data() + written);
        char *out = outBegin;
        size_t outLeft = (text.size() - written) * sizeof(char16_t);
        const bool done = converter.isOpen() && converter.convert(in, inLeft, out, outLeft);
        const int error = errno;
        written += static_cast<size_t>(out - outBegin) / sizeof(char16_t);
        if (done)
            break;
        if (converter.isOpen() && error == E2BIG) {
            text.resize(text.size() * 2 + 2);
            continue;
        }
        const auto first = static_cast<unsigned char>(in[0]);
        const std::optional<char16_t> single = singleByteCharacter(first);
        text[written++] = single.value_or(u'\uFFFD');
        // An undefined double-byte code is one unknown character; a lead byte before a non-trail byte is one.
        const size_t skipped
            = !single && isLeadByte(first) && inLeft >= 2 && isTrailByte(static_cast<unsigned char>(in[1])) ? 2 : 1;
        in += skipped;
        inLeft -= skipped;
    }
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(written));
}

std::optional<QByteArray> Cp932::encode(const QString &text, Content content)
{
    if (isAscii(text))
        return text.toLatin1();
    QByteArray bytes;
    if (!convertExactly(folded(text, content), bytes))
        return std::nullopt;
    return bytes;
}

QByteArray Cp932::encodeLossy(const QString &text, Content content)
{
    if (std::optional<QByteArray> bytes = encode(text, content))
        return *bytes;

    const QString stored = folded(text, content);
    QByteArray result;
    QByteArray bytes;
    for (qsizetype i = 0; i < stored.size();) {
        const qsizetype length = stored.at(i).isHighSurrogate() && i + 1 < stored.size() ? 2 : 1;
        if (convertExactly(QStringView(stored).sliced(i, length), bytes))
            result += bytes;
        else
            result += '?';
        i += length;
    }
    return result;
}

qsizetype Cp932::safePrefixLength(QByteArrayView bytes, qsizetype maxBytes)
{
    qsizetype length = 0;
    while (length < bytes.size()) {
        const qsizetype step
            = isLeadByte(static_cast<unsigned char>(bytes[length])) && length + 1 < bytes.size() ? 2 : 1;
        if (length + step > maxBytes)
            break;
        length += step;
    }
    return length;
}

QStringView Cp932::prefixWithin(QStringView text, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    qsizetype length = 0;
    while (length < text.size()) {
        const char16_t unit = text[length].unicode();
        const bool singleByte = unit < 0x80 || (unit >= 0xFF61 && unit <= 0xFF9F) || singleByteOf(unit);
        const qsizetype units = text[length].isHighSurrogate() && length + 1 < text.size() ? 2 : 1;
        bytes += singleByte ? 1 : 2;
        if (bytes > maxBytes)
            break;
        length += units;
    }
    return text.first(length);
}
