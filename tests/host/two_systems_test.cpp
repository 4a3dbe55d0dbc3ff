// Two systems made one after the other in one process: each is a value of
// its own, and the second gives the run the first gave. The process maps an
// object's image once: the second load finds it mapped, its statics as the
// first run left them. A developer's object that makes its state anew in
// its initialisation runs the same again; vedrolux and the recorder keep
// theirs (the layers saved once, the file count), which is why the tests
// that load them still run a process each.
#include <dirent.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/Medium.h"
#include "host/ObjectLoader.h"
#include "host/Regions.h"
#include "host/System.h"
#include "rig/Machine.h"
#include "sources/Scene.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/ScratchDir.h"

namespace {

struct SeenRun {
    std::string console;
    std::string log;
    // Each file the object wrote on the medium, by name.
    std::map<std::string, std::string> files;
    int64_t delivered = 0;
    int64_t acknowledged = 0;
    host::SimTime clock = 0;
    size_t regionsAlive = 0;
    size_t faults = 0;
    // Each frame as the camera delivered it: its number, times and region.
    std::vector<std::string> frames;
};

std::map<std::string, std::string> FilesIn(const std::string& directory) {
    std::map<std::string, std::string> files;
    DIR* listing = opendir(directory.c_str());
    if (listing == nullptr) return files;
    while (dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            files[name] = testsupport::ReadFile(directory + "/" + name);
    }
    closedir(listing);
    return files;
}

// The main job's script on a system of its own, its medium in `medium`.
SeenRun RunOnItsOwnSystem(const std::string& medium) {
    host::System system;
    system.Console().SetEcho(false);
    system.Console().SetCapture(true);
    host::SetMediumDirectory(medium);
    std::string error;
    EXPECT_TRUE(host::PrepareMedium(&error)) << error;
    system.Services().SetConnections({host::Connection{
        rig::CAMERA_IMAGE_SERVICE, "taker1.Image.OFbkImageVectorData.O", "the test"}});
    system.SetObjectIdPlan(host::ObjectIdPlan{testsupport::OBJECT_ID_UNDER_TEST, 0x01010101});
    EXPECT_TRUE(
        system.Load("taker1", host::ObjectImagePath(VEDROLUX_TEST_OBJECTS, "taker1"), &error))
        << error;
    sources::SceneSource scene(sources::DEFAULT_SCENE, rig::sensor::DEFAULT_FRAME_SIZE);
    SeenRun seen;
    {
        rig::Machine machine(system, &scene, {});
        rig::EmulatedCamera& camera = machine.Camera();
        camera.SetFrameObserver([&seen, &camera](int64_t, const uint8_t*, size_t) {
            const rig::CameraFrame& frame = camera.LastDelivered();
            seen.frames.push_back(std::to_string(frame.frame) + " " +
                                  std::to_string(frame.captured) + " " +
                                  std::to_string(frame.delivered) + " " +
                                  std::to_string(frame.region));
        });
        EXPECT_TRUE(machine.Boot(&error)) << error;
        machine.Start();
        machine.Frames(8);
        machine.Stop();
        machine.Destroy();
        seen.delivered = machine.Camera().Delivered();
        seen.acknowledged = machine.Camera().Acknowledged();
    }
    seen.console = system.Console().TakeConsole();
    seen.log = system.Console().TakeLog();
    seen.files = FilesIn(host::MediumDataDirectory(medium));
    seen.clock = system.Clock().Now();
    seen.regionsAlive = host::RegionsAlive();
    seen.faults = system.Faults().size();
    return seen;
}

TEST(TwoSystems, MadeOneAfterTheOtherGiveTheSameRun) {
    testsupport::ScratchDir dir;
    const SeenRun first = RunOnItsOwnSystem(dir.File("first"));
    const SeenRun second = RunOnItsOwnSystem(dir.File("second"));
    EXPECT_EQ(first.delivered, 8);
    EXPECT_EQ(first.acknowledged, 8);
    EXPECT_FALSE(first.console.empty());
    EXPECT_EQ(first.faults, 0u);
    EXPECT_EQ(first.regionsAlive, 0u);
    EXPECT_EQ(second.console, first.console);
    EXPECT_EQ(second.log, first.log);
    EXPECT_EQ(second.files, first.files);
    EXPECT_EQ(second.delivered, first.delivered);
    EXPECT_EQ(second.acknowledged, first.acknowledged);
    EXPECT_EQ(second.clock, first.clock);
    EXPECT_EQ(second.regionsAlive, first.regionsAlive);
    EXPECT_EQ(second.faults, 0u);
    EXPECT_EQ(first.frames.size(), 8u);
    EXPECT_EQ(second.frames, first.frames);
}

}  // namespace
