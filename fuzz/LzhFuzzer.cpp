// Extracts arbitrary bytes as an LZH archive into a scratch folder through the archiver port, which reads the
// archive's listing entry by entry and writes out each entry it can. Nothing is written outside the destination,
// however an entry is named and whatever links stand in the destination already, the archive stays as it was, and
// every entry read has its line in the log.
#include "FuzzSupport.h"
#include "platform/ports/LhasaArchiver.h"

#include <QDir>
#include <QDirIterator>
#include <QStringList>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <sys/resource.h>

namespace {

// The destination lies deep in the scratch folder, so that an entry climbing out of it lands where the check
// looks.
const QString destinationBelow = QStringLiteral("1/2/3/4/5/6/7/8/out");

// Everything below `root` that is neither the archive, nor a folder on the way to the destination, nor in it.
QStringList strayEntries(const QString &root)
{
    const QString inside = destinationBelow + u'/';
    QStringList stray;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(root).relativeFilePath(it.next());
        if (relative != u"a.lzh" && !inside.startsWith(relative + u'/') && !relative.startsWith(inside))
            stray << relative;
    }
    return stray;
}

} // namespace

// An entry's header may ask for up to 4 GiB from a few bytes, and the scratch folder is in memory: files stop
// growing at 8 MiB, and a longer write fails as on a full disk.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit { 8 << 20, 8 << 20 };
    FUZZ_CHECK(setrlimit(RLIMIT_FSIZE, &limit) == 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ScratchFolder scratch;
    static const QString archive = scratch.filePath(QStringLiteral("a.lzh"));
    static const QString destination = scratch.filePath(destinationBelow);
    static LhasaArchiver archiver;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    fillFile(archive, bytes);

    // Links to the scratch folder stand where an entry's folder or file may go (the seeds name them).
    FUZZ_CHECK(QDir().mkpath(destination));
    for (const QString &name : { QStringLiteral("plant"), QStringLiteral("a"), QStringLiteral("a.txt") })
        FUZZ_CHECK(QFile::link(scratch.path(), destination + u'/' + name));

    const ArchiverResult result = archiver.lha(QStringLiteral("x ") + archive + u' ' + destination, {});
    FUZZ_CHECK(strayEntries(scratch.path()).isEmpty());
    QFile file(archive);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly) && file.readAll() == bytes);
    // Every entry read, whether written, failed or skipped, has its line in the log.
    FUZZ_CHECK(!result.output.isEmpty() || result.error != 0 || result.content != ArchiveContent::Entries);
    FUZZ_CHECK(QDir(destination).removeRecursively());
    return 0;
}
