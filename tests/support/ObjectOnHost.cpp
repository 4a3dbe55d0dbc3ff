/*
 * Prepares the host for a test in this process and resets it afterwards, loads built objects into
 * the system, and handles the files a test compares. Both fixtures that load an object go through
 * LoadObjects, which settles the connection table and the id plan and only then loads. Failures to
 * load or write are reported to GoogleTest, while the reading helpers return an empty or zero
 * result.
 */
#include "tests/support/ObjectOnHost.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/Medium.h"
#include "host/ObjectLoader.h"
#include "host/ServiceManager.h"
#include "host/System.h"
#include "rig/testing/Reset.h"

namespace testsupport {

void HostTest::SetUp() {
    rig::ResetHost();
    host::Console::Instance().SetCapture(true);
    host::Console::Instance().SetEcho(false);
}

void HostTest::TearDown() { rig::ResetHost(); }

void VedroluxOnMedium::SetUp() {
    HostTest::SetUp();
    host::SetMediumDirectory(dir_.File("MS"));
    std::string error;
    // A failed assertion returns from SetUp here, so nothing is loaded without a medium.
    ASSERT_TRUE(host::PrepareMedium(&error)) << error;
    LoadObjects({"vedrolux"});
}

std::string LogPrefix(ObjectId oid) {
    char prefix[32];
    // The id is eight hex digits, zero-padded: 0x1A2B3C4D gives "[oid:1a2b3c4d,prio:1] ", 22
    // characters and well inside the buffer.
    std::snprintf(prefix, sizeof prefix, "[oid:%08x,prio:1] ", static_cast<unsigned>(oid));
    return prefix;
}

std::string ShippedObserver(const std::string& object) {
    if (object == "vedrolux") return "Vedrolux.Image.OFbkImageVectorData.O";
    if (object == "recorder") return "Recorder.Image.OFbkImageVectorData.O";
    return "";
}

rig::ObjectToLoad BuiltObject(const std::string& name) {
    return rig::ObjectToLoad{name, host::ObjectImagePath(VEDROLUX_OBJECT_DIR, name)};
}

void LoadObjects(const std::vector<std::string>& names) {
    // Unless the test has a table of its own: each object's observer on the camera.
    host::ServiceManager& manager = host::ServiceManager::Instance();
    if (!manager.TableSet()) {
        std::vector<host::Connection> table;
        for (const std::string& name : names) {
            const std::string observer = ShippedObserver(name);
            // An object without a shipped observer is still loaded, but gets no connection.
            if (!observer.empty())
                table.push_back(host::Connection{rig::CAMERA_IMAGE_SERVICE, observer, name});
        }
        manager.SetConnections(table);
    }
    // The test goes on, so that its own checks show what a second load did.
    EXPECT_FALSE(host::System::Instance().Loaded())
        << "this process has loaded an object already: a test that loads one belongs in "
           "vedrolux_object_tests, which runs each test in a process of its own";
    // Set ahead of the loads: the first object gets 0x1A2B3C4D, a second 0x1B2C3D4E.
    host::System::Instance().SetObjectIdPlan(host::ObjectIdPlan{OBJECT_ID_UNDER_TEST, 0x01010101});
    for (const std::string& name : names) {
        std::string refusal;
        const rig::ObjectToLoad object = BuiltObject(name);
        EXPECT_TRUE(host::System::Instance().Load(object.name, object.image, &refusal)) << refusal;
    }
}

void ObjectOnHost::Boot() {
    LoadObjects({"vedrolux"});
    session_.reset(new rig::Session(&frames_, {}));
    session_->Boot();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    // Ends this function only; the calling test runs on.
    ASSERT_NE(file, nullptr) << path;
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    // fwrite may only fill the buffer, so a full disk can show up first at fclose.
    const int closed = std::fclose(file);
    EXPECT_EQ(written, bytes.size()) << path;
    EXPECT_EQ(closed, 0) << path;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The total includes the entries . and .. and the descriptor of the listing itself, so with 0, 1
// and 2 open it is 6; only the difference between two calls matters.
size_t OpenDescriptors() {
    size_t count = 0;
    DIR* listing = opendir("/proc/self/fd");
    if (listing == nullptr) return 0;
    while (readdir(listing) != nullptr) ++count;
    closedir(listing);
    return count;
}

}  // namespace testsupport
