/*
 * Gives each test its own folder, in which the file named by path() does not exist until
 * setBytes() or a saver creates it, so a test can also start without one.
 */
#pragma once

#include "platform/ports/AtomicFileSaver.h"
#include "platform/profile/Profile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A profile file in a fresh temporary folder, written and read as raw bytes.
class ProfileFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path() const { return m_dir.filePath(u"TAVISUP.INI"_qs); }

    void setBytes(const QByteArray &bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A missing file gives an empty array, just as an empty file does.
    QByteArray bytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    AtomicFileSaver saver;
};
