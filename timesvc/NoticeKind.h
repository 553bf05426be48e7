#pragma once

// The four pop-up notices, in the order of their mute keys TIMER_POS1 … TIMER_POS4.
enum class NoticeKind { Alarm, Break, WeeklyCall, AnnualCall };

inline constexpr int noticeKindCount = 4;

// Where the scheduler raises its notices.
class NoticeBoard {
public:
    virtual ~NoticeBoard() = default;
    // Opens the notice; one already open is left as it is.
    virtual void show(NoticeKind kind) = 0;
};
