#pragma once

#include <QImage>
#include <QString>

#include <optional>

// Desktop entries (.desktop files) and the icon theme: how programs are started and pictured on a Linux desktop.
namespace winlayer {

struct DesktopEntry {
    QString exec;
    QString icon;
};

bool isDesktopEntryFile(const QString &path);
std::optional<DesktopEntry> readDesktopEntry(const QString &path);

// The Exec line as a command line: field codes (%f, %U …) removed, "%%" made "%".
QString commandLineOf(const DesktopEntry &entry);

// The program part of a command line: up to the first blank, or the text inside leading double quotes.
QString programOf(const QString &commandLine);

// The Icon of the first installed desktop entry whose Exec starts the given program file, or "".
QString iconOfProgram(const QString &programPath);

// An icon by theme name or absolute path, as a picture of side x side; null when there is none.
QImage themeIcon(const QString &name, int side);

} // namespace winlayer
