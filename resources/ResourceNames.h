#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QSize>
#include <QString>

#include <array>

// The pictures the build draws into the program directory: one place for their file names and pixel sizes.
// CMake reads the file names from this header too, so a picture is named here and nowhere else.
namespace ResourceNames {

struct Picture {
    const char16_t *fileName;
    QSize size;

    QString name() const { return QString::fromUtf16(fileName); }
};

// Every BMP picture is also drawn at twice its size, in true colour, for screens with a device pixel ratio above 1:
// "CHARA.BMP" has "CHARA@2X.PNG" beside it. The 1× files keep their names, sizes and colour depths.
inline QString doubleSizeName(const QString &name)
{
    return name.section(u'.', 0, 0) + QStringLiteral("@2X.PNG");
}

// The 2× file carries, under this text key, the digest of the 1× file drawn with it: a 1× file the user put in its
// place no longer matches, and then the user's picture is shown.
inline constexpr char doubleSizeSourceKey[] = "Source";

inline QString pictureDigest(const QByteArray &fileBytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(fileBytes, QCryptographicHash::Sha256).toHex());
}

// The character's cells: 5 columns x 7 rows of 132 x 132; the main window shows the top-left 121 x 129 of one.
inline constexpr int cellSide = 132;
inline constexpr int cellColumns = 5;
inline constexpr int cellRows = 7;
inline constexpr int cellCount = cellColumns * cellRows;
inline constexpr QSize cellShown { 121, 129 };

inline constexpr int sheetWidth = cellSide * cellColumns;
inline constexpr int sheetHeight = cellSide * cellRows;

inline constexpr Picture characterSheet { u"CHARA.BMP", { sheetWidth, sheetHeight } };

inline constexpr QSize panelIconSize { 32, 32 };

inline constexpr Picture panelButton { u"PANEL.BMP", { 34, 24 } };
inline constexpr Picture pocketEmpty { u"POCKET0.BMP", panelIconSize };
inline constexpr Picture pocketFull { u"POCKET1.BMP", panelIconSize };
inline constexpr Picture tarotIcon { u"TAROTICO.BMP", panelIconSize };
inline constexpr Picture composerIcon { u"NOTEICO.BMP", panelIconSize };
inline constexpr Picture calculatorIcon { u"CALCICO.BMP", panelIconSize };
inline constexpr Picture calendarIcon { u"CALENICO.BMP", panelIconSize };
inline constexpr Picture burnIcon { u"BURN.BMP", panelIconSize };
inline constexpr Picture burningIcon { u"BURNING.BMP", panelIconSize };
inline constexpr Picture keepIcon { u"KEEP.BMP", panelIconSize };
inline constexpr Picture peekIcon { u"PEEK.BMP", panelIconSize };
inline constexpr Picture extractIcon { u"EXTRACT.BMP", panelIconSize };
inline constexpr Picture exitIcon { u"EXIT.BMP", panelIconSize };
inline constexpr Picture restartIcon { u"RESTART.BMP", panelIconSize };

// Her face for the desktop entry.
inline constexpr Picture applicationIcon { u"TAVISU.PNG", { 256, 256 } };

inline constexpr std::array panelPictures { panelButton,    pocketEmpty,  pocketFull, tarotIcon,   composerIcon,
                                            calculatorIcon, calendarIcon, burnIcon,   burningIcon, keepIcon,
                                            peekIcon,       extractIcon,  exitIcon,   restartIcon };

} // namespace ResourceNames
