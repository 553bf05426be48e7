/*
 * Measures settings work at start-up, with no file and with a large one, and then the cost of
 * changing one key in a large file. Loading builds a new SettingsFile in every round, while the
 * write benchmark keeps one for all rounds, so its construction is not timed.
 */
#include "core/settings/ServiceSettings.h"
#include "core/settings/SettingsFile.h"
#include "platform/ports/AtomicFileSaver.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The program's settings followed by many note sections, about 1 MB in all.
QByteArray largeSettingsFile()
{
    QByteArray bytes = "[pach]\r\nTS1=1\r\nTS2=0\r\nTC1(11)=1\r\nTC1(21)=12:30\r\n[NAME_NAME]\r\nNAME=Tavisu\r\n";
    // Adds whole sections until the size reaches 1048576 bytes, so the result is slightly larger.
    for (int section = 0; bytes.size() < (1 << 20); ++section) {
        bytes += "[MOVEFORM_" + QByteArray::number(section) + "]\r\n";
        for (int key = 1; key <= 20; ++key)
            bytes += "PSTX_" + QByteArray::number(key) + "=\x8E\x9E\x95\xF1 " + QByteArray::number(key) + "\r\n";
    }
    return bytes;
}

void loadServiceSettings(benchmark::State &state, bool large)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TAVISUP.INI"));
    // Without large no file is created, which stands for a first start. The inner scope closes the
    // file before it is read.
    if (large) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(largeSettingsFile());
    }
    AtomicFileSaver saver;
    ServiceSettings service(dir.path() + u'/');
    // Start-up reads the file once and loads the record from it.
    for (auto _ : state) {
        const SettingsFile settings(path, saver, NewFileMode::Private);
        service.loadServiceSettings(settings);
    }
}
BENCHMARK_CAPTURE(loadServiceSettings, fresh, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadServiceSettings, oneMegabyte, true)->Unit(benchmark::kMillisecond);

// The generated file has no Sample_FormPos section: the first write adds the key, and later ones
// change its value.
void writeOneKeyToLargeFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TAVISUP.INI"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(largeSettingsFile());
    // Flushes the buffered bytes to disk before SettingsFile is constructed on the same path.
    file.close();
    AtomicFileSaver saver;
    SettingsFile settings(path, saver, NewFileMode::Private);
    int value = 0;
    for (auto _ : state)
        settings.writeSetting(u"Sample_FormPos", u"FormLeft", ++value);
}
BENCHMARK(writeOneKeyToLargeFile)->Unit(benchmark::kMillisecond);

} // namespace
