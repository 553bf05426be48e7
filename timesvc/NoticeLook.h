#pragma once

#include "NoticeKind.h"

#include <QColor>
#include <QPoint>
#include <QStringView>

// What tells the four notices apart.
struct NoticeLook {
    NoticeKind kind;
    QColor background;
    QColor messageBackground; // invalid: the window's own background
    QColor messageText;
    QPoint placeTwips;
    QStringView muteKey;
    QStringView fixedMessage; // empty for the call notices, which show the entry's message
};

const NoticeLook &noticeLook(NoticeKind kind);
