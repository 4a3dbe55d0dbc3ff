// One call makes the emulated system's state new: each module's own reset,
// registered where its state is, runs, whichever modules a program holds.
#include <gtest/gtest.h>

#include <string>

#include "host/Clock.h"
#include "host/HostState.h"
#include "host/Medium.h"
#include "host/ObjectTime.h"
#include "rig/sensor/ColorTable.h"

namespace {

int resets = 0;
void CountReset() { ++resets; }
// Constructed before main runs, so the reset is registered by the time a test starts. The counter
// has a constant initial value and is ready even earlier.
const host::HostStateReset COUNTED(CountReset);

TEST(HostState, OneCallRunsEveryModulesReset) {
    // Only the difference counts, because other tests in the same program may have reset the state
    // already.
    const int before = resets;
    host::ResetHostState();
    EXPECT_EQ(resets, before + 1);
}

TEST(HostState, OneCallMakesTheClockTheMediumAndTheSensorNew) {
    // Each setting is moved off its default first; otherwise a module that was not reset would go
    // unnoticed.
    host::Clock::Instance().SetMode(host::Clock::REAL_TIME);
    host::SetMediumDirectory("elsewhere");
    host::MediumModel slow;
    slow.latency = 1;
    slow.bytesPerSecond = 7;
    host::SetMediumModel(slow);
    rig::sensor::ColorChannel channel = {};
    channel.bit = 1;
    rig::sensor::SensorColorTable().Install(channel);

    host::ResetHostState();

    EXPECT_EQ(host::Clock::Instance().GetMode(), host::Clock::SIMULATED);
    EXPECT_EQ(host::Clock::Instance().Now(), 0);
    EXPECT_EQ(host::MediumDirectory(), std::string(host::DEFAULT_MEDIUM_DIRECTORY));
    // Compared with a newly made model, so the test holds whatever the defaults are.
    EXPECT_EQ(host::GetMediumModel().latency, host::MediumModel().latency);
    EXPECT_EQ(host::GetMediumModel().bytesPerSecond, host::MediumModel().bytesPerSecond);
    EXPECT_TRUE(rig::sensor::SensorColorTable().Channels().empty());
}

}  // namespace
