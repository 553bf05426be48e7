#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// A broken promise is a crash the fuzzer records with the input that caused it.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                        \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// One settings file in a private folder that lives as long as the fuzzer; each input overwrites it.
class ScratchFile {
public:
    explicit ScratchFile(const QString &name)
        : m_path(m_directory.filePath(name))
    {
    }

    const QString &path() const { return m_path; }

    void fill(const QByteArray &bytes) const
    {
        QFile file(m_path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }

private:
    QTemporaryDir m_directory;
    QString m_path;
};
