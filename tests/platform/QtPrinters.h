#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <ostream>

// Readable GoogleTest failure messages for Qt strings: text as UTF-8, bytes with escapes outside printable ASCII.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << '"';
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value >= 0x20 && value < 0x7F && value != '\\') {
            *out << byte;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", value);
            *out << escape;
        }
    }
    *out << '"';
}
