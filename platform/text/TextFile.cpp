#include "TextFile.h"

#include "Cp932.h"

#include <QFile>
#include <QStringDecoder>

namespace {

constexpr QByteArrayView utf8Bom = "\xEF\xBB\xBF";

// QString::fromUtf8 drops a byte-order mark at the start; one after the file's own is part of the text.
QString fromUtf8KeepingBom(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decoder(bytes);
}

} // namespace

namespace TextFile {

QByteArray encode(const QString &text)
{
    // Only "\n" is a line break in memory: a CR before one is text, and decoding gives it back.
    QString windowsText = text;
    windowsText.replace(u'\n', QStringLiteral("\r\n"));
    if (const std::optional<QByteArray> cp932 = Cp932::encode(windowsText))
        return *cp932;
    return utf8Bom.toByteArray() + windowsText.toUtf8();
}

QString decode(QByteArrayView bytes)
{
    QString text = bytes.startsWith(utf8Bom) ? fromUtf8KeepingBom(bytes.sliced(utf8Bom.size())) : Cp932::decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decode(file.readAll());
}

SaveResult write(FileSaver &saver, const QString &path, const QString &text, NewFileMode mode)
{
    return saver.replaceFile(path, encode(text), mode);
}

} // namespace TextFile
