/*
 * Checks the notice animation as plain arithmetic, with no window or timer. One test maps the
 * draws 1 to 10 to a path; the other builds an animation of a given kind, calls tick() a set
 * number of times and compares the frame with a table row. Positions are in twips, and a frame
 * holds the places and pictures of both sprites and the place of the OK button.
 */
#include "timesvc/NoticeAnimation.h"

#include <gtest/gtest.h>

namespace {

TEST(NoticeAnimation, DrawsOneToThreeChooseTheWalkAndRunBack)
{
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(NoticeAnimation::chosenBy(k), k <= 3 ? NoticeAnimationKind::A : NoticeAnimationKind::B) << k;
}

TEST(NoticeAnimation, FramesAfterTicks)
{
    using P = SpritePicture;
    struct Case {
        NoticeAnimationKind kind;
        int ticks;
        NoticeFrame frame;
    };
    // On path A she stands still for the first tick while the companion steps at once, so after n
    // ticks, for n from 1 to 59, she is at -480 + 60 * (n - 1): 58 gives 2940. On path B the
    // companion stays 1200 twips and the button 480 twips to her right.
    const Case cases[] = {
        // A: she walks right from -480 twips behind her companion, turns at 3000 and runs back 240 a tick.
        { NoticeAnimationKind::A, 0, { -480, P::WalkRight, -120, P::CompanionRight, 3120 } },
        { NoticeAnimationKind::A, 1, { -480, P::WalkRight, -60, P::CompanionRight, 3120 } },
        { NoticeAnimationKind::A, 2, { -420, P::WalkRight, 0, P::CompanionRight, 3120 } },
        { NoticeAnimationKind::A, 58, { 2940, P::WalkRight, 3360, P::CompanionRight, 3120 } },
        { NoticeAnimationKind::A, 59, { 3000, P::Turned, 3360, P::CompanionRight, 3120 } },
        { NoticeAnimationKind::A, 60, { 2760, P::Turned, 3360, P::CompanionRight, 3120 } },
        { NoticeAnimationKind::A, 73, { -360, P::Turned, 3360, P::CompanionRight, 3120 } },
        { NoticeAnimationKind::A, 74, { -600, P::WalkRight, -180, P::CompanionRight, 3120 } },
        { NoticeAnimationKind::A, 75, { -540, P::WalkRight, -120, P::CompanionRight, 3120 } },
        // B: the two walk left from 2640 with the OK button between them, and back right from -480.
        { NoticeAnimationKind::B, 0, { 2640, P::WalkRight, 3840, P::CompanionRight, 3120 } },
        { NoticeAnimationKind::B, 1, { 2640, P::WalkLeft, 3840, P::CompanionLeft, 3120 } },
        { NoticeAnimationKind::B, 2, { 2580, P::WalkLeft, 3780, P::CompanionLeft, 3060 } },
        { NoticeAnimationKind::B, 52, { -420, P::WalkLeft, 780, P::CompanionLeft, 60 } },
        { NoticeAnimationKind::B, 53, { -480, P::WalkRight, 720, P::CompanionRight, 0 } },
        { NoticeAnimationKind::B, 54, { -420, P::WalkRight, 780, P::CompanionRight, 60 } },
        { NoticeAnimationKind::B, 105, { 2640, P::WalkLeft, 3840, P::CompanionLeft, 3120 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.kind == NoticeAnimationKind::A ? "A" : "B") << " after " << c.ticks);
        NoticeAnimation animation(c.kind);
        // Every case replays from a new animation, so a failing row says nothing about the rows
        // before it.
        for (int i = 0; i < c.ticks; ++i)
            animation.tick();
        const NoticeFrame &frame = animation.frame();
        EXPECT_EQ(frame.mainX, c.frame.mainX);
        EXPECT_EQ(frame.mainPicture, c.frame.mainPicture);
        EXPECT_EQ(frame.secondX, c.frame.secondX);
        EXPECT_EQ(frame.secondPicture, c.frame.secondPicture);
        EXPECT_EQ(frame.okX, c.frame.okX);
    }
}

} // namespace
