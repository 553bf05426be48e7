/*
 * Checks which mount points are offered as drives and which drive a path belongs to, with fixed
 * lists in place of the machine's own mounts.
 */
#include "platform/forms/DriveModel.h"
#include "tests/platform/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(DriveModel, DrivesAreTheRootRemovableMountsAndHome)
{
    const QStringList mounts { u"/"_qs,           u"/proc"_qs,        u"/run/media/u/STICK"_qs,
                               u"/mnt/backup"_qs, u"/media/cdrom"_qs, u"/mnt"_qs,
                               u"/boot/efi"_qs,   u"/mediaX"_qs,      u"/media/cdrom"_qs };
    const QStringList roots = DriveModel::driveRoots(mounts, u"/home/u"_qs);
    // `/proc`, `/boot/efi` and `/mediaX` drop out, the repeated `/media/cdrom` appears once, and
    // home follows the sorted mounts.
    EXPECT_EQ(roots,
              (QStringList { u"/"_qs, u"/media/cdrom"_qs, u"/mnt"_qs, u"/mnt/backup"_qs, u"/run/media/u/STICK"_qs,
                             u"/home/u"_qs }));

    // The longest root wins, compared by whole folder names: `/home/user2` is not inside `/home/u`
    // and falls back to `/`.
    EXPECT_EQ(DriveModel::driveOf(u"/home/u/music"_qs, roots), u"/home/u");
    EXPECT_EQ(DriveModel::driveOf(u"/mnt/backup/2024"_qs, roots), u"/mnt/backup");
    EXPECT_EQ(DriveModel::driveOf(u"/mnt/other"_qs, roots), u"/mnt");
    EXPECT_EQ(DriveModel::driveOf(u"/home/user2"_qs, roots), u"/");
    EXPECT_EQ(DriveModel::driveOf(u"/usr/share"_qs, roots), u"/");
}

} // namespace
