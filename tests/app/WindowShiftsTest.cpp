/*
 * Checks the arithmetic that moves a window left when a panel opens near the right edge, and moves
 * it back on closing. Storage and composer each get a table of cases run through one open and one
 * close, and both must end with their remembered values at 0. They differ in how they treat a drag
 * in between: storage keeps it, the composer discards it.
 */
#include "app/WindowShifts.h"

#include <gtest/gtest.h>

namespace {

// Used by both suites. The positions are left edges, and the drag is added to the opened position
// before closing.
struct ShiftCase {
    const char *name;
    int openAt;
    int expectedOpen;
    int movedWhileOpen; // how far the user dragged the window while the panel was open
    int expectedClose;
};

class StorageShiftTest : public ::testing::TestWithParam<ShiftCase> { };

TEST_P(StorageShiftTest, StepsAsideNearTheRightEdgeAndBack)
{
    WindowShifts shifts;
    const ShiftCase &c = GetParam();
    const int opened = shifts.openStorage(c.openAt);
    EXPECT_EQ(opened, c.expectedOpen);
    EXPECT_EQ(shifts.closeStorage(opened + c.movedWhileOpen), c.expectedClose);
    EXPECT_EQ(shifts.storageOrigin(), 0);
}

// From 4900 on, opening subtracts 1555 and closing adds it back. In the last row 6000 opens at
// 4445, is dragged to 4145 and closes at 5700, so the drag of -300 survives.
INSTANTIATE_TEST_SUITE_P(Lefts, StorageShiftTest,
                         ::testing::Values(ShiftCase { "far left", 1000, 1000, 0, 1000 },
                                           ShiftCase { "just short", 4899, 4899, 0, 4899 },
                                           ShiftCase { "at the threshold", 4900, 3345, 0, 4900 },
                                           ShiftCase { "moved while open", 6000, 4445, -300, 5700 }));

class ComposerShiftTest : public ::testing::TestWithParam<ShiftCase> { };

TEST_P(ComposerShiftTest, StepsAsideNearTheRightEdgeAndBack)
{
    WindowShifts shifts;
    const ShiftCase &c = GetParam();
    const int opened = shifts.openComposer(c.openAt);
    EXPECT_EQ(opened, c.expectedOpen);
    EXPECT_EQ(shifts.closeComposer(opened + c.movedWhileOpen), c.expectedClose);
    EXPECT_EQ(shifts.composerShift(), 0);
    EXPECT_EQ(shifts.composerOrigin(), 0);
}

// The composer moves by 4900 and returns to the remembered left edge: 6000 opens at 1100, is
// dragged to 1600 and still closes at 6000.
INSTANTIATE_TEST_SUITE_P(Lefts, ComposerShiftTest,
                         ::testing::Values(ShiftCase { "far left", 1000, 1000, 0, 1000 },
                                           ShiftCase { "near the edge", 6000, 1100, 0, 6000 },
                                           ShiftCase { "moved while open", 6000, 1100, 500, 6000 },
                                           // The shifted left edge is 0, which reads as "no shift": it stays.
                                           ShiftCase { "exactly at the threshold", 4900, 0, 0, 0 }));

// The second opening starts from the shifted 2100, which must not replace the remembered 7000, or
// closing would leave the window at 2100.
TEST(WindowShifts, ASecondComposerOpeningKeepsTheFirstShift)
{
    WindowShifts shifts;
    EXPECT_EQ(shifts.openComposer(7000), 2100);
    EXPECT_EQ(shifts.openComposer(2100), 2100);
    EXPECT_EQ(shifts.composerOrigin(), 7000);
    EXPECT_EQ(shifts.closeComposer(2100), 7000);
}

} // namespace
