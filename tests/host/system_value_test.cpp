// A system is a value: one made is new, whatever a system before it did, and
// the one current before it is current again once it is let go.
#include <gtest/gtest.h>

#include <string>

#include "host/Clock.h"
#include "host/Medium.h"
#include "host/ObjectTime.h"
#include "host/System.h"

namespace {

TEST(SystemValue, ANewSystemHasTheClockTheMediumAndTheTableAsAProcessStartsThem) {
    {
        host::System used;
        used.Clock().SetMode(host::Clock::REAL_TIME);
        host::SetMediumDirectory("elsewhere");
        host::MediumModel slow;
        slow.latency = 1;
        slow.bytesPerSecond = 7;
        host::SetMediumModel(slow);
        used.Services().SetConnections({host::Connection{"A.B.C.S", "D.E.F.O", "t:1"}});
    }
    host::System fresh;
    EXPECT_EQ(&host::Current(), &fresh);
    EXPECT_EQ(fresh.Clock().GetMode(), host::Clock::SIMULATED);
    EXPECT_EQ(fresh.Clock().Now(), 0);
    EXPECT_EQ(host::MediumDirectory(), std::string(host::DEFAULT_MEDIUM_DIRECTORY));
    EXPECT_EQ(host::GetMediumModel().latency, host::MediumModel().latency);
    EXPECT_EQ(host::GetMediumModel().bytesPerSecond, host::MediumModel().bytesPerSecond);
    EXPECT_FALSE(fresh.Services().TableSet());
}

TEST(SystemValue, TheSystemBeforeIsCurrentAgainOnceOneIsLetGo) {
    host::System& before = host::Current();
    {
        host::System inner;
        EXPECT_EQ(&host::Current(), &inner);
    }
    EXPECT_EQ(&host::Current(), &before);
}

}  // namespace
