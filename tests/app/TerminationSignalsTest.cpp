#include "app/TerminationSignals.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

namespace {

class TerminationSignalsTest : public ::testing::TestWithParam<int> { };

// Without the handler, the default action of each of these signals would end the test process.
TEST_P(TerminationSignalsTest, EndingSignalBecomesTheReceivedSignal)
{
    TerminationSignals termination;
    QSignalSpy received(&termination, &TerminationSignals::received);
    ASSERT_EQ(std::raise(GetParam()), 0);
    EXPECT_TRUE(received.wait(5000));
    EXPECT_EQ(received.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int> &info) { return std::string(strsignal(info.param)); });

} // namespace
