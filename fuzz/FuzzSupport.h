#pragma once

#include "platform/text/Cp932.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <optional>

// A broken promise is a crash the fuzzer records with the input that caused it.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

inline void fillFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

// A private folder that lives as long as the fuzzer.
class ScratchFolder {
public:
    QString path() const { return m_directory.path(); }
    QString filePath(const QString &name) const { return m_directory.filePath(name); }
    // The folder as the stores take their program directory: with the separator at its end.
    QString programDirectory() const { return path() + u'/'; }

private:
    QTemporaryDir m_directory;
};

// One settings file in a private folder that lives as long as the fuzzer; each input overwrites it.
class ScratchFile {
public:
    explicit ScratchFile(const QString &name)
        : m_path(m_folder.filePath(name))
    {
    }

    const QString &path() const { return m_path; }

    void fill(const QByteArray &bytes) const { fillFile(m_path, bytes); }

private:
    ScratchFolder m_folder;
    QString m_path;
};

// The writer stores line breaks in a value as spaces, so that it cannot add lines to the file.
inline QString withLineBreaksAsSpaces(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// A text as a file that is CP932 whenever the text fits gives it back: a character a text stores in the code of a
// look-alike as that look-alike ("〜" as "～"), everything else as it was.
inline QString withLookAlikes(const QString &text)
{
    const std::optional<QByteArray> cp932 = Cp932::encode(text);
    return cp932 ? Cp932::decode(*cp932) : text;
}

// Whether a text written to a settings file came back as the writer promises: line breaks as spaces, and in a
// file that is CP932 again a character a text stores in the code of a look-alike as that look-alike.
inline bool readsBackAs(const QString &read, const QString &written)
{
    const QString expected = withLineBreaksAsSpaces(written);
    return read == expected || read == withLookAlikes(expected);
}
