#pragma once

#include <QString>

// The directory that holds the program and everything it keeps, always ending in "/". It is the directory of the
// executable, or the value of TAVISU_HOME when that is set (tests, portable installs).
QString programDirectory();

// programDirectory() + "TAVISUP.INI".
QString settingsPathIn(const QString &programDirectory);
