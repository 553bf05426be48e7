#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The lines of one private-profile file. Reading follows the Windows profile functions: names compared without
// regard to case, white space around keys and values ignored, one pair of double quotes around a value removed,
// the first of duplicate sections and keys used. Lines an edit does not touch are written back byte for byte.
// The file is CP932, or UTF-8 with a byte-order mark once it holds text CP932 cannot.
class ProfileDocument {
public:
    static ProfileDocument fromBytes(QByteArray bytes);

    // The value of `key` in `section`, cut to at most maxBytes CP932 bytes without splitting a double-byte
    // character; nullopt when the section or the key is missing.
    std::optional<QString> value(const QString &section, const QString &key, qsizetype maxBytes) const;

    // Replaces the first such key, or adds it after the last key of the section, or adds the section at the end.
    void setValue(const QString &section, const QString &key, const QString &value);

    // The file's bytes, every line ending in CR LF.
    QByteArray toBytes() const;

private:
    enum class Encoding { Cp932, Utf8 };
    enum class LineKind { Other, Section, Key };
    struct Line {
        QByteArray text; // without its line end
        LineKind kind = LineKind::Other;
        qsizetype nameBegin = 0; // the section or key name, trimmed
        qsizetype nameEnd = 0;
        qsizetype valueBegin = 0; // the value of a key, trimmed
        qsizetype valueEnd = 0;

        QByteArrayView name() const { return QByteArrayView(text).sliced(nameBegin, nameEnd - nameBegin); }
        QByteArrayView rawValue() const { return QByteArrayView(text).sliced(valueBegin, valueEnd - valueBegin); }
    };

    static Line parseLine(QByteArray text, Encoding encoding);
    std::optional<QByteArray> encoded(const QString &text) const;
    bool sameName(QByteArrayView a, QByteArrayView b) const;
    qsizetype findSection(QByteArrayView section) const;
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(qsizetype header, QByteArrayView key) const;
    void convertToUtf8();

    // Untouched lines point into the bytes they were read from.
    QByteArray m_source;
    QList<Line> m_lines;
    Encoding m_encoding = Encoding::Cp932;
};
