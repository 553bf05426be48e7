#pragma once

#include "tests/support/TestContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// What a rig of the desktop utilities runs on: fakes in a fresh program directory, and the file helpers its tests
// read and write that directory with.
struct RigContext {
    TestContext t;

    QString file(const QString &name) const { return t.directory.filePath(name); }
    void write(const QString &path, const QByteArray &contents) const
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(contents);
    }
    QByteArray read(const QString &path) const
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    QStringList voices() const { return t.playedVoices(); }
};
