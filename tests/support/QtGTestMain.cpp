#include <QApplication>

#include <gtest/gtest.h>

// GoogleTest's main with a Qt application around it, so timers, event loops and pixmaps work in logic tests.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
