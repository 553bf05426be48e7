#pragma once

#include "platform/text/Cp932.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// The lines of one private-profile file. Reading follows the Windows profile functions: names compared without
// regard to case, white space around keys and values ignored, one pair of double quotes around a value removed,
// the first of duplicate sections and keys used. Lines an edit does not touch are written back byte for byte.
// The file is CP932, or UTF-8 with a byte-order mark once it holds text CP932 cannot. A file that starts with a
// UTF-16 byte-order mark, as Windows writes Unicode profiles, is read as UTF-16 and written back so.
// Lookups go through an index of the sections, built as the file is read, and of the keys of each section searched
// more than once, so that reading many keys of a large file costs one pass over it. Since a const lookup fills in
// the index, one document must not be read from two threads at once.
class ProfileDocument {
public:
    static ProfileDocument fromBytes(QByteArray bytes);

    // The value of `key` in `section`, cut to at most maxBytes CP932 bytes without splitting a double-byte
    // character; nullopt when the section or the key is missing.
    std::optional<QString> value(const QString &section, const QString &key, qsizetype maxBytes) const;

    // Replaces the first such key, or adds it after the last key of the section, or adds the section at the end.
    // A path value is stored so that it reads back exactly; a text may be stored with look-alikes (Cp932::Content).
    void setValue(const QString &section, const QString &key, const QString &value,
                  Cp932::Content content = Cp932::Content::Text);

    // The file's bytes, every line ending in CR LF.
    QByteArray toBytes() const;

private:
    enum class Encoding { Cp932, Utf8 };
    // A UTF-16 file is held as UTF-8 while it is read and edited.
    enum class Utf16 { No, LittleEndian, BigEndian };
    enum class LineKind { Other, Section, Key };
    // A line is a stretch of m_text without its line end. Only headers are told apart when the file is read; the
    // kind, name and value of a line are found again when a lookup or an edit needs them.
    struct Line {
        qsizetype begin;
        qsizetype size;
        bool header;
    };
    struct Parts {
        LineKind kind = LineKind::Other;
        QByteArrayView name; // the section or key name, trimmed
        QByteArrayView value; // the value of a key, trimmed
    };
    // The first section of a name: its header line and, from its second search on, the line of the first key of
    // each name in it, counted from the header. Keys are only ever added after the last key of a section, so
    // these offsets stay valid; headers further down move when a line is inserted above them.
    struct SectionIndex {
        qsizetype header = 0;
        bool searched = false;
        std::optional<QHash<QByteArray, qsizetype>> keys;
    };

    static Parts parse(QByteArrayView text, Encoding encoding);
    QByteArrayView text(const Line &line) const;
    Parts parts(const Line &line) const;
    Line addText(const QByteArray &bytes);
    std::optional<QByteArray> encoded(const QString &text, Cp932::Content content = Cp932::Content::Text) const;
    bool sameName(QByteArrayView a, QByteArrayView b) const;
    QByteArray folded(QByteArrayView name) const;
    size_t foldedHash(QByteArrayView name) const;
    SectionIndex *findSection(QByteArrayView section) const;
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(SectionIndex &section, QByteArrayView key) const;
    void indexSection(qsizetype header, QByteArrayView name);
    void indexSections();
    void appendSection(const QByteArray &header, const QByteArray &keyLine);
    void insertKeyLine(SectionIndex &section, qsizetype at, const QByteArray &lineText);
    void convertToUtf8();

    // The bytes read, then the text of every line an edit made; untouched lines point into the bytes read.
    // Text an edit replaced stays unused until the document goes.
    QByteArray m_text;
    std::vector<Line> m_lines;
    Encoding m_encoding = Encoding::Cp932;
    Utf16 m_utf16 = Utf16::No;
    // The first section of each name, by the hash of the folded name: the index costs no copy of the names. A name
    // whose hash an earlier name already has is kept by its folded name in the second table.
    mutable QHash<size_t, SectionIndex> m_sections;
    mutable QHash<QByteArray, SectionIndex> m_sharingHash;
};
