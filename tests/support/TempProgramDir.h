#pragma once

#include "ScopedEnv.h"

#include <QTemporaryDir>

// A fresh, empty program directory: TAVISU_HOME points at it while the object lives, and it is deleted afterwards.
class TempProgramDir {
public:
    TempProgramDir();
    bool isValid() const { return m_directory.isValid(); }
    // The directory, ending in "/" like the program directory.
    QString path() const;
    QString filePath(const QString &name) const { return path() + name; }

private:
    QTemporaryDir m_directory;
    ScopedEnv m_home;
};
