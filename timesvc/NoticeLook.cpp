/*
 * Holds one constant row of colours, position and texts for each notice kind and hands out
 * references into that table.
 */
#include "NoticeLook.h"

namespace {

const NoticeLook looks[noticeKindCount] = {
    { NoticeKind::Alarm,
      QColor(255, 192, 255),
      QColor(255, 192, 255),
      Qt::black,
      { 3660, 645 },
      u"TIMER_POS1",
      u"りん♪ りん♪ りん♪" },
    { NoticeKind::Break,
      QColor(255, 255, 0),
      QColor(),
      Qt::black,
      { 2685, 1635 },
      u"TIMER_POS2",
      u"♪♪休憩なさってね♪♪" },
    { NoticeKind::WeeklyCall, QColor(0, 255, 0), QColor(), Qt::black, { 1680, 2640 }, u"TIMER_POS3", u"" },
    { NoticeKind::AnnualCall,
      QColor(0, 0, 255),
      QColor(128, 128, 255),
      QColor(255, 0, 0),
      { 660, 3630 },
      u"TIMER_POS4",
      u"" },
};

} // namespace

const NoticeLook &noticeLook(NoticeKind kind)
{
    // The kind is used directly as the index, so the rows must stay in the order of the enum.
    return looks[static_cast<int>(kind)];
}
