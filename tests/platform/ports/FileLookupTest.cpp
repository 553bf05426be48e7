#include "platform/ports/FileLookup.h"

#include "tests/platform/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct LookupCase {
    QStringList existing; // files made in a fresh folder, relative to it
    QString asked;
    QString found;
};

void makeFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(FileLookup, FindsNamesWrittenInAnotherCase)
{
    const LookupCase cases[] = {
        { { u"HAIT.WAV"_qs }, u"HAIT.WAV"_qs, u"HAIT.WAV"_qs },
        { { u"hait.wav"_qs }, u"HAIT.WAV"_qs, u"hait.wav"_qs },
        { { u"TAVISUP.INI"_qs }, u"tavisup.ini"_qs, u"TAVISUP.INI"_qs },
        { { u"day/20240401.day"_qs }, u"DAY/20240401.DAY"_qs, u"day/20240401.day"_qs },
        { { u"Day/"_qs }, u"DAY/"_qs, u"Day/"_qs },
        // Letters beyond ASCII fold too.
        { { u"ｈａｉｔ.wav"_qs, u"hait.wav"_qs }, u"ＨＡＩＴ.WAV"_qs, u"ｈａｉｔ.wav"_qs },
        // Exact names win; among other spellings the first in name order.
        { { u"hait.wav"_qs, u"HAIT.WAV"_qs }, u"HAIT.WAV"_qs, u"HAIT.WAV"_qs },
        { { u"hait.wav"_qs, u"Hait.wav"_qs }, u"HAIT.WAV"_qs, u"Hait.wav"_qs },
        // Nothing matches: the name asked for comes back, so a writer creates it.
        { {}, u"HAIT.WAV"_qs, u"HAIT.WAV"_qs },
        { { u"day/20240401.day"_qs }, u"DAY/20240402.DAY"_qs, u"DAY/20240402.DAY"_qs },
        { { u"haita.wav"_qs }, u"HAIT.WAV"_qs, u"HAIT.WAV"_qs },
    };
    for (const LookupCase &c : cases) {
        SCOPED_TRACE(c.asked.toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString root = dir.path() + u'/';
        for (const QString &name : c.existing) {
            if (name.endsWith(u'/'))
                QDir().mkpath(root + name);
            else
                makeFile(root + name);
        }
        EXPECT_EQ(findFileIgnoringCase(root + c.asked), root + c.found);
    }
}

TEST(FileLookup, LeavesEmptyAndRelativePathsWorking)
{
    EXPECT_EQ(findFileIgnoringCase(QString()), QString());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    makeFile(dir.filePath(u"ok!.wav"_qs));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_EQ(findFileIgnoringCase(u"OK!.WAV"_qs), u"ok!.wav"_qs);
    QDir::setCurrent(previous);
}

TEST(FileLookup, ProgramFilesComeFromTheDataFolderFirstThenTheShippedOnes)
{
    const QTemporaryDir scratch;
    const QString data = scratch.path() + u"/data/"_qs;
    const QString pictures = scratch.path() + u"/share/"_qs;
    const QString modules = scratch.path() + u"/lib/"_qs;
    makeFile(data + u"hait.wav"_qs);
    makeFile(pictures + u"HAIT.WAV"_qs);
    makeFile(pictures + u"CHARA.BMP"_qs);
    makeFile(modules + u"CHARA.BMP"_qs);
    makeFile(modules + u"liblaunch.so"_qs);
    makeFile(scratch.path() + u"/elsewhere/HAIT.WAV"_qs);
    setShippedFolders(data, { pictures, modules });

    const struct {
        QString asked;
        QString found;
    } cases[] = {
        // The user's own copy wins, whatever its case.
        { data + u"HAIT.WAV"_qs, data + u"hait.wav"_qs },
        { data + u"chara.bmp"_qs, pictures + u"CHARA.BMP"_qs },
        { data + u"liblaunch.so"_qs, modules + u"liblaunch.so"_qs },
        // Nowhere: the name asked for, so a writer creates it in the data folder.
        { data + u"TAVISUP.INI"_qs, data + u"TAVISUP.INI"_qs },
        // Files outside the data folder are only looked up where they are.
        { scratch.path() + u"/elsewhere/hait.wav"_qs, scratch.path() + u"/elsewhere/HAIT.WAV"_qs },
        { scratch.path() + u"/elsewhere/CHARA.BMP"_qs, scratch.path() + u"/elsewhere/CHARA.BMP"_qs },
    };
    for (const auto &c : cases)
        EXPECT_EQ(findProgramFile(c.asked), c.found) << c.asked.toStdString();
    EXPECT_EQ(findShippedFile(u"liblaunch.so"_qs), modules + u"liblaunch.so"_qs);

    // One folder for everything (TAVISU_HOME, a portable copy): nothing is looked up elsewhere.
    setShippedFolders(data, { data });
    EXPECT_EQ(findProgramFile(data + u"CHARA.BMP"_qs), data + u"CHARA.BMP"_qs);
}
