#include "platform/ports/ProcSystemProbe.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

// The descriptor stays open between reads: every read starts again at the beginning and sees the content of now,
// however long it is.
TEST(ProcFile, EachReadReturnsTheWholeCurrentContent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stat"));
    const QByteArray path8 = path.toLocal8Bit();
    const QByteArray longText(40000, 'x');
    writeFile(path, longText);
    ProcFile file(path8.constData());
    EXPECT_EQ(file.read(), longText);
    writeFile(path, "cpu  1 2 3 4\n");
    EXPECT_EQ(file.read(), "cpu  1 2 3 4\n");
    // Exactly one buffer long: the short read that ends it returns nothing.
    const QByteArray bufferLong(16384, 'y');
    writeFile(path, bufferLong);
    EXPECT_EQ(file.read(), bufferLong);
}

TEST(ProcFile, KernelFilesAndMissingFiles)
{
    ProcFile meminfo("/proc/meminfo");
    EXPECT_TRUE(meminfo.read().startsWith("MemTotal:"));
    EXPECT_TRUE(meminfo.read().startsWith("MemTotal:"));
    ProcFile missing("/nonexistent/meminfo");
    EXPECT_TRUE(missing.read().isEmpty());
}
