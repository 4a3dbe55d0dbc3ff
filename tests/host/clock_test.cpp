// The simulated clock, the camera's frame times and what the medium charges.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/Clock.h"
#include "host/Medium.h"
#include "host/ObjectTime.h"
#include "rig/FrameTimes.h"
#include "tests/support/ObjectOnHost.h"

namespace {

using host::Clock;
using host::SimTime;

// Starts and ends with the host as a process starts it: the clock at 0,
// the medium model's defaults, the default medium directory.
class ClockTest : public testsupport::HostTest {};

struct FrameTimeCase {
    int64_t frame;
    SimTime time;  // k/30 s rounded up to a microsecond
};

// Frame 1 falls at 33333.3 us and is stamped 33334, while frame 3 falls on exactly 100000 and
// gains nothing. Each time is rounded from the frame number itself, so the roundings do not add
// up: frame 90 is at 3000000, not 90 times 33334.
TEST_F(ClockTest, FrameKIsCapturedAtKThirtiethsOfASecond) {
    const FrameTimeCase cases[] = {{1, 33334},  {2, 66667},   {3, 100000},   {28, 933334},
                                   {29, 966667}, {30, 1000000}, {31, 1033334}, {90, 3000000}};
    for (const FrameTimeCase& c : cases) EXPECT_EQ(rig::FrameTime(c.frame), c.time) << c.frame;
}

struct FirstFrameCase {
    SimTime time;
    int64_t frame;
};

// Frames count from 1, so time 0 already gets frame 1. A time equal to a capture still gets that
// frame, and one microsecond later gets the next: 33334 gives 1, 33335 gives 2. 1474506 lies
// between frame 44 at 1466667 and frame 45 at 1500000, hence 45.
TEST_F(ClockTest, ReadinessGetsTheFirstFrameCapturedAtOrAfterIt) {
    const FirstFrameCase cases[] = {{0, 1},        {1, 1},        {33334, 1},   {33335, 2},
                                    {900950, 28},  {933334, 28},  {933335, 29}, {999999, 30},
                                    {1000000, 30}, {1000001, 31}, {1474506, 45}};
    for (const FirstFrameCase& c : cases)
        EXPECT_EQ(rig::FirstFrameAtOrAfter(c.time), c.frame) << "at " << c.time << " us";
}

TEST_F(ClockTest, SimulatedTimeMovesOnlyByChargesAndWaits) {
    Clock& clock = host::Current().Clock();
    EXPECT_EQ(clock.Now(), 0);
    clock.Charge(5);
    EXPECT_EQ(clock.Now(), 5);
    clock.AdvanceTo(3);  // passed already: no going back
    EXPECT_EQ(clock.Now(), 5);
    clock.AdvanceTo(1000);
    EXPECT_EQ(clock.Now(), 1000);
    // A negative charge leaves the clock where it is, as a wait for a past time does.
    clock.Charge(-7);
    EXPECT_EQ(clock.Now(), 1000);
    // Far past the wall clock's reach: a simulated wait never sleeps.
    clock.AdvanceTo(1000000000000000);
    EXPECT_EQ(clock.Now(), 1000000000000000);
}

struct WriteTimeCase {
    int64_t bytesPerSecond;
    int64_t bytes;
    SimTime time;
};

// A part of a microsecond counts as a whole one: 1 byte at 3 bytes a second is 333333.3 us,
// charged as 333334. A speed of 0 makes bytes cost nothing instead of dividing by zero.
TEST_F(ClockTest, BytesTakeTheMediumsSpeedRoundedUp) {
    const WriteTimeCase cases[] = {{500000, 0, 0},           {500000, 1, 2},
                                   {500000, 57654, 115308},  {500000, 500000, 1000000},
                                   {3, 1, 333334},           {1000000, 230454, 230454},
                                   {1, 1, 1000000},          {0, 1000, 0}};
    for (const WriteTimeCase& c : cases) {
        host::MediumModel model;
        model.bytesPerSecond = c.bytesPerSecond;
        host::SetMediumModel(model);
        EXPECT_EQ(host::MediumWriteTime(c.bytes), c.time) << c.bytes << " at " << c.bytesPerSecond;
    }
}

struct FileCase {
    const char* name;
    const char* path;  // "/MS/..." is the medium's
    size_t bytes;
    SimTime charged;
};

// Expected charges rest on the default model, 20000 us a file and 500000 bytes a second: 1000
// bytes take 2000 us more, 22000 in all.
TEST_F(ClockTest, EveryFileOnTheMediumCostsItsLatencyAndItsBytes) {
    testsupport::ScratchDir dir;
    host::SetMediumDirectory(dir.File("MS"));
    std::string error;
    ASSERT_TRUE(host::PrepareMedium(&error)) << error;
    // Named here because the case keeps only a pointer into this string, which must outlive the
    // loop.
    const std::string elsewhere = dir.File("elsewhere.bin");
    const FileCase cases[] = {
        {"empty file", "/MS/OPEN-R/MW/DATA/P/EMPTY.BMP", 0, 20000},
        {"1000 bytes", "/MS/OPEN-R/MW/DATA/P/A.BMP", 1000, 22000},
        {"a layer", "/MS/OPEN-R/MW/DATA/P/LAYER_H.BMP", 57654, 20000 + 115308},
        {"no such directory", "/MS/OPEN-R/NONE/X.BMP", 0, 20000},
        {"not the medium", elsewhere.c_str(), 5000, 0},
    };
    for (const FileCase& c : cases) {
        // The clock runs on from case to case, so each charge is a difference.
        const host::SimTime before = host::Current().Clock().Now();
        FILE* file = std::fopen(c.path, "w");
        // An open that fails for want of its directory is still charged the latency.
        if (file != nullptr) {
            const std::vector<char> bytes(c.bytes, 'x');
            if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
            // Closed before the clock is read again, since stdio may hold the bytes back until
            // then.
            std::fclose(file);
        }
        EXPECT_EQ(host::Current().Clock().Now() - before, c.charged) << c.name;
    }
}

TEST_F(ClockTest, TheMediumModelIsTheOptionsOwn) {
    testsupport::ScratchDir dir;
    host::SetMediumDirectory(dir.File("MS"));
    std::string error;
    ASSERT_TRUE(host::PrepareMedium(&error)) << error;
    host::MediumModel model;
    // With no latency, 10 bytes at 1000 a second are the whole charge, 10000 us.
    model.latency = 0;
    model.bytesPerSecond = 1000;
    host::SetMediumModel(model);
    FILE* file = std::fopen("/MS/OPEN-R/MW/DATA/P/B.RAW", "w");
    ASSERT_NE(file, nullptr);
    std::fwrite("0123456789", 1, 10, file);
    std::fclose(file);
    EXPECT_EQ(host::Current().Clock().Now(), 10000);
}

}  // namespace
