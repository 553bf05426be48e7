#pragma once

#include <QString>
#include <QStringList>

// Where her files are. Every folder ends in "/".
struct ProgramFolders {
    // What she keeps: the settings file, the notes, the schedule and the storage folder.
    QString data;
    // What is installed with her, looked up after the data folder: pictures and voices, then the modules.
    QStringList shipped;
};

// The data folder is TAVISU_HOME when that is set (tests, portable use); the executable's folder for a portable
// copy (a writable folder that holds a TAVISUP.INI); otherwise $XDG_DATA_HOME/tavisu, whose default is below
// $HOME or, when that is unset, below the home the password database gives. The shipped files are found relative to
// the executable: in share/tavisu and the module folder (lib/<architecture>/tavisu) beside its bin folder when
// installed, else beside it.
ProgramFolders programFolders();

// programDirectory() + "TAVISUP.INI".
QString settingsPathIn(const QString &programDirectory);
