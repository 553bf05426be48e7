/*
 * Measures reading and writing a single key of an INI file through Profile, which is given the
 * path on every call. A small and a large file are compared for reading, and the large one is used
 * for writing. Each benchmark makes its file in a temporary directory before the timed loop.
 */
#include "platform/ports/AtomicFileSaver.h"
#include "platform/profile/Profile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A settings file of about 1 MB: the program's own sections followed by many more of the same shape.
QByteArray largeSettingsFile()
{
    QByteArray bytes;
    // The size is checked only between sections, so the last one is always whole and the file ends
    // slightly above 1048576 bytes.
    for (int section = 0; bytes.size() < (1 << 20); ++section) {
        bytes += "[MOVEFORM_" + QByteArray::number(section) + "]\r\n";
        for (int key = 1; key <= 20; ++key)
            bytes += "TC2(" + QByteArray::number(key) + ")=\x8E\x9E\x95\xF1 " + QByteArray::number(key) + "\r\n";
    }
    // Placed last, so the section looked up lies behind all the generated ones.
    bytes += "[NAME_NAME]\r\nNAME=Tavisu\r\n";
    return bytes;
}

void readKeyFromSmallFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"TAVISUP.INI"_qs);
    // The same key as in the large file, so the two read times differ by file size alone.
    writeFile(path, "[pach]\r\nTS1=1\r\nTS2=1\r\n[NAME_NAME]\r\nNAME=Tavisu\r\n");
    for (auto _ : state)
        benchmark::DoNotOptimize(Profile::readString(path, u"NAME_NAME"_qs, u"NAME"_qs, u"Tavisu"_qs, 50));
}
BENCHMARK(readKeyFromSmallFile);

void readKeyFromLargeFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"TAVISUP.INI"_qs);
    writeFile(path, largeSettingsFile());
    for (auto _ : state)
        benchmark::DoNotOptimize(Profile::readString(path, u"NAME_NAME"_qs, u"NAME"_qs, u"Tavisu"_qs, 50));
}
BENCHMARK(readKeyFromLargeFile)->Unit(benchmark::kMillisecond);

void writeKeyToLargeFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"TAVISUP.INI"_qs);
    writeFile(path, largeSettingsFile());
    AtomicFileSaver saver;
    int value = 0;
    // The value counts up 1, 2, 3, so every round really changes the file left by the round
    // before.
    for (auto _ : state)
        Profile::write(saver, path, u"NAME_NAME"_qs, u"NAME"_qs, QString::number(++value));
}
BENCHMARK(writeKeyToLargeFile)->Unit(benchmark::kMillisecond);

} // namespace
