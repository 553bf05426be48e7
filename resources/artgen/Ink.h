/*
 * Holds the figure's palette as inline constants, so several source files can include it and share
 * one definition of each, together with a pen maker and a reflection that turns a shape drawn on
 * one side into its counterpart.
 */
#pragma once

#include <QColor>
#include <QPen>
#include <QTransform>

// Her colours, shared by everything that draws her.
namespace Ink {

inline const QColor skin(255, 232, 216);
inline const QColor skinShade(246, 200, 182);
inline const QColor skinLine(192, 122, 100);
inline const QColor hairTop(176, 112, 72);
inline const QColor hair(142, 82, 52);
inline const QColor hairDark(98, 52, 34);
inline const QColor hairLine(64, 32, 22);
inline const QColor lash(48, 26, 22);
inline const QColor irisDark(86, 44, 24);
inline const QColor irisLight(218, 148, 60);
inline const QColor cardigan(112, 182, 172);
inline const QColor cardiganShade(82, 148, 142);
inline const QColor cardiganLine(44, 96, 94);
inline const QColor blouse(255, 252, 246);
inline const QColor blouseLine(150, 138, 132);
inline const QColor ribbon(242, 104, 112);
inline const QColor ribbonLine(176, 58, 72);
inline const QColor mouthInside(168, 60, 70);
inline const QColor tongue(242, 140, 142);
inline const QColor mouthLine(130, 62, 56);
inline const QColor blush(255, 118, 130);
inline const QColor tear(156, 210, 248);
inline const QColor tearLine(78, 148, 210);

inline QPen roundPen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// She is drawn symmetric about x = 60 wherever a pose does not say otherwise.
inline QTransform mirror()
{
    // Maps x to 120 - x and leaves y alone: a point at x = 45 lands on 75, while 60 stays put. The
    // reflection reverses the sense of rotation, and applying it twice restores the original.
    return QTransform(-1, 0, 0, 1, 120, 0);
}

} // namespace Ink
