/*
 * Links programs, desktop entries and icons by reading the desktop's own files. An entry's Exec
 * text is reduced to a command line and then to a program name; going the other way, a program
 * file is matched against the installed entries by canonical path to find its icon name. themeIcon
 * turns such a name into a picture, trying an absolute path, then Qt's icon theme, then a search
 * of the data directories. Failures come back as empty values, not errors.
 */
#include "DesktopEntries.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QStandardPaths>

namespace winlayer {
namespace {

// Handles "\s", "\n" and "\t"; after a backslash, another character stands for itself, so "\\"
// gives one backslash. A single backslash at the end is kept.
QString unescaped(const QString &value)
{
    QString result;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        const QChar next = value[++i];
        result += next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
    }
    return result;
}

// A name without a slash is looked up on the PATH. Resolving symbolic links makes a link and its
// target compare equal; a program that does not exist gives the empty string.
QString canonical(const QString &program)
{
    const QString found = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    return found.isEmpty() ? QString() : QFileInfo(found).canonicalFilePath();
}

QImage fitted(const QIcon &icon, int side)
{
    // `side` counts the pixels of the image made here, whatever the screen's device pixel ratio.
    const QPixmap pixmap = icon.pixmap(QSize(side, side), 1.0);
    if (pixmap.isNull())
        return {};
    QImage image(side, side, QImage::Format_ARGB32);
    // A new QImage has undefined contents, and the margins beside a picture that is not square
    // stay visible.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QPixmap scaled = pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Centres the picture: one of 48 x 24 fitted to side 32 becomes 32 x 16 and is drawn at y = 8.
    painter.drawPixmap((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled);
    return image;
}

// The theme lookup of the icon theme rules, for when Qt has no theme of its own (no desktop, tests).
QString iconFileInThemes(const QString &name)
{
    QStringList themes { QStringLiteral("hicolor") };
    if (!QIcon::themeName().isEmpty())
        themes.prepend(QIcon::themeName());
    static const QStringList sizes { QStringLiteral("32x32"),   QStringLiteral("48x48"),   QStringLiteral("24x24"),
                                     QStringLiteral("64x64"),   QStringLiteral("128x128"), QStringLiteral("256x256"),
                                     QStringLiteral("scalable") };
    static const QStringList suffixes { QStringLiteral(".png"), QStringLiteral(".svg"), QStringLiteral(".xpm") };
    const QStringList dataDirectories = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // The first file found wins, so the order of the loops is the order of preference: the current
    // theme before hicolor, then the data directory, then the size, with 32x32 first.
    for (const QString &theme : themes) {
        for (const QString &data : dataDirectories) {
            for (const QString &size : sizes) {
                for (const QString &suffix : suffixes) {
                    const QString file = data + QStringLiteral("/icons/") + theme + u'/' + size
                        + QStringLiteral("/apps/") + name + suffix;
                    if (QFileInfo(file).isFile())
                        return file;
                }
            }
        }
    }
    // Icons that belong to no theme are the last resort.
    for (const QString &data : dataDirectories) {
        for (const QString &suffix : suffixes) {
            const QString file = data + QStringLiteral("/pixmaps/") + name + suffix;
            if (QFileInfo(file).isFile())
                return file;
        }
    }
    return {};
}

} // namespace

bool isDesktopEntryFile(const QString &path)
{
    return path.endsWith(u".desktop", Qt::CaseInsensitive) && QFileInfo(path).isFile();
}

std::optional<DesktopEntry> readDesktopEntry(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    DesktopEntry entry;
    bool inMainGroup = false;
    bool seenMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            // Other groups, such as those for desktop actions, can have Exec and Icon keys of
            // their own, which must not replace the main ones.
            inMainGroup = line == u"[Desktop Entry]";
            seenMainGroup = seenMainGroup || inMainGroup;
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = unescaped(line.mid(equals + 1).trimmed());
        // The exact comparison passes over translated keys such as "Icon[de]". If a key is
        // repeated, the last one counts.
        if (key == u"Exec")
            entry.exec = value;
        else if (key == u"Icon")
            entry.icon = value;
    }
    // A main group without Exec or Icon still gives an entry, with those fields empty.
    if (!seenMainGroup)
        return std::nullopt;
    return entry;
}

QString commandLineOf(const DesktopEntry &entry)
{
    QString result;
    const QString &exec = entry.exec;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec[i] != u'%') {
            result += exec[i];
        } else if (i + 1 < exec.size()) {
            // Steps over the character after "%", so "viewer %f" loses its field code. A "%" at
            // the very end is dropped.
            if (exec[++i] == u'%')
                result += u'%';
        }
    }
    // Removes the gaps the field codes leave; it also folds runs of blanks inside quotes into one
    // space.
    return result.simplified();
}

QString programOf(const QString &commandLine)
{
    const QString line = commandLine.trimmed();
    if (line.startsWith(u'"')) {
        const qsizetype close = line.indexOf(u'"', 1);
        // Without a closing quote, the rest of the line is the program.
        return close < 0 ? line.mid(1) : line.mid(1, close - 1);
    }
    const qsizetype blank = line.indexOf(u' ');
    return blank < 0 ? line : line.left(blank);
}

QString iconOfProgram(const QString &programPath)
{
    const QString wanted = QFileInfo(programPath).canonicalFilePath();
    // An entry whose program is not found has an empty canonical path too, so an empty wanted path
    // would match it.
    if (wanted.isEmpty())
        return {};
    for (const QString &directory : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        QDirIterator entries(directory, { QStringLiteral("*.desktop") }, QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const std::optional<DesktopEntry> entry = readDesktopEntry(entries.next());
            // An entry without an icon is passed over, and the search goes on to others that start
            // the same program.
            if (entry && !entry->icon.isEmpty() && canonical(programOf(entry->exec)) == wanted)
                return entry->icon;
        }
    }
    return {};
}

QImage themeIcon(const QString &name, int side)
{
    if (name.isEmpty())
        return {};
    if (QFileInfo(name).isAbsolute())
        return fitted(QIcon(name), side);
    const QIcon themed = QIcon::fromTheme(name);
    if (!themed.isNull())
        return fitted(themed, side);
    // Reached when Qt finds nothing under that name.
    const QString file = iconFileInThemes(name);
    return file.isEmpty() ? QImage() : fitted(QIcon(file), side);
}

} // namespace winlayer
