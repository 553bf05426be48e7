#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A key of a settings file, named by its section.
struct SettingKey {
    QString section;
    QString key;
    friend bool operator==(const SettingKey &, const SettingKey &) = default;
};

// The keys of a settings file of our own making, in their order: "[section]" lines and "key=value" lines.
QList<SettingKey> keysOf(const QByteArray &bytes);

// The keys that the given lines of the file set, each named by the section it stands in.
QList<SettingKey> keysOn(const QByteArray &bytes, const QList<QByteArray> &lines);

// The file's lines without their line ends, for comparing what a program kept of a file.
QList<QByteArray> linesOf(const QByteArray &bytes);

// The lines of `before` missing from `after`, each as often as it is missing.
QList<QByteArray> linesLost(const QByteArray &before, const QByteArray &after);
