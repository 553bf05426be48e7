#include "TextFile.h"

#include "Cp932.h"

#include <QFile>
#include <QSaveFile>

namespace {

constexpr QByteArrayView utf8Bom = "\xEF\xBB\xBF";

} // namespace

namespace TextFile {

QByteArray encode(const QString &text)
{
    QString windowsText = text;
    windowsText.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    if (const std::optional<QByteArray> cp932 = Cp932::encode(windowsText))
        return *cp932;
    return utf8Bom.toByteArray() + windowsText.toUtf8();
}

QString decode(QByteArrayView bytes)
{
    QString text = bytes.startsWith(utf8Bom) ? QString::fromUtf8(bytes.sliced(utf8Bom.size())) : Cp932::decode(bytes);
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

void write(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(encode(text));
    file.commit();
}

} // namespace TextFile
