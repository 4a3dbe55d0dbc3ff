// fuzz_notify: every input is the one item of a notification that the
// emulated camera sends to the running object; it goes the real road (notify
// message, NotifyEntry, NotifyHandler, NotifyImage, readiness back to the
// camera). One process is one load of the object, so the capture schedule
// runs once: the first call delivers four well-formed frames for steps 0 to
// 3 (files checked on the medium), and every input after them is a frame at
// the tag-line step. The writers of steps 0 to 3 meet arbitrary bytes in
// fuzz_writers, behind the same region check.
//
// After each input: the frame was delivered and answered with READY_ON, no
// region is left alive, the system saw no protocol fault, and the console
// shows exactly the tag line an independent decoding of the bytes predicts,
// or the log the one refusal line.
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "files/Bytes.h"
#include "fuzz/FuzzFiles.h"
#include "host/Console.h"
#include "host/Medium.h"
#include "host/ObjectLoader.h"
#include "host/Regions.h"
#include "host/ServiceManager.h"
#include "host/System.h"
#include "rig/EmulatedCamera.h"
#include "rig/FrameSource.h"
#include "rig/Machine.h"
#include "tests/support/FbkBuilder.h"

namespace {

// Hands the camera the bytes it is told to send next, once.
class NextInput : public rig::FrameSource {
  public:
    void Set(const uint8_t* data, size_t size) {
        bytes_.assign(data, data + size);
        pending_ = true;
    }
    bool Next(int64_t, rig::SourceFrame* frame, std::string*) override {
        if (!pending_) return false;
        frame->block->swap(bytes_);
        pending_ = false;
        return true;
    }
    // Blocks as given, one after the other.
    bool Recorded() const override { return true; }

  private:
    std::vector<uint8_t> bytes_;
    bool pending_ = false;
};

// The tag line of a block as the records and the tag row spell it, worked
// out here from the bytes alone; empty when the line must not be printed
// (LAYER_H missing, outside the block, not a luminance layer or narrower
// than the 12 tag bytes).
std::string ExpectedTagLine(const uint8_t* data, size_t size) {
    const size_t record = 192;
    if (size < 192 + 4 * 32) return "";
    const int32_t format = static_cast<int32_t>(files::LoadLittle32(data + record));
    const uint32_t frameNumber = files::LoadLittle32(data + record + 8);
    const int32_t offset = static_cast<int32_t>(files::LoadLittle32(data + record + 12));
    const int32_t width = static_cast<int32_t>(files::LoadLittle32(data + record + 20));
    const int32_t height = static_cast<int32_t>(files::LoadLittle32(data + record + 24));
    unsigned __int128 bands = format == 19 ? 3 : format == 24 ? 6 : 0;
    if (bands == 0 || width < 12 || height <= 0 || offset < 0) return "";
    const unsigned __int128 end =
        static_cast<unsigned __int128>(offset) +
        bands * static_cast<unsigned>(width) * static_cast<unsigned>(height);
    if (end > size) return "";
    const uint8_t* tag = data + offset + static_cast<size_t>(bands) * width * (height - 1);
    char line[160];
    std::snprintf(line, sizeof line,
                  "FrameNumber %" PRIx32 " FieldCounter %x ColorFreq %d %d %d %d %d %d %d %d \n",
                  frameNumber, tag[0] + 256u * tag[1], tag[8], tag[9], tag[10], tag[11], tag[4],
                  tag[5], tag[6], tag[7]);
    return line;
}

const char* const TAG_REFUSAL =
    "[oid:00000100,prio:1] Vedrolux::NotifyImage() : TagRowFitsRegion() FAILED, layer 0\n";

struct Harness {
    Harness()
        : session(system, &input,
                  {{"vedrolux", host::ObjectImagePath(VEDROLUX_OBJECT_DIR, "vedrolux")}}) {
        host::Console& console = host::Current().Console();
        console.SetEcho(false);
        console.AddConsoleListener([this](const char* text) { printed += text; });
        console.AddLogListener([this](const char* line) { logged += line; });
        medium = fuzzing::ScratchDirectory() + "/MS";
        host::SetMediumDirectory(medium);
        std::string error;
        if (!host::PrepareMedium(&error)) fuzzing::Broken(error);
        // The one connection the runner's table makes for vedrolux alone.
        host::Current().Services().SetConnections({host::Connection{
            rig::CAMERA_IMAGE_SERVICE, "Vedrolux.Image.OFbkImageVectorData.O", "the fuzz target"}});
        session.Boot();
        session.Start();
    }

    // Delivers one frame and checks what every frame must leave behind.
    void Deliver(const uint8_t* data, size_t size) {
        printed.clear();
        logged.clear();
        rig::EmulatedCamera& camera = session.Camera();
        const int64_t before = camera.Delivered();
        input.Set(data, size);
        session.Frames(1);
        if (camera.Delivered() != before + 1) fuzzing::Broken("the camera did not send the frame");
        if (camera.Acknowledged() != camera.Delivered())
            fuzzing::Broken("no READY_ON answered the frame");
        if (host::RegionsAlive() != 0) fuzzing::Broken("a region outlived its frame");
        if (!host::Current().Faults().empty()) fuzzing::Broken(host::Current().Faults().front());
    }

    // The four steps that write files, on frames the camera could send.
    void RunTheSchedule() {
        const char* const files[] = {"LAYER_H.BMP", "LAYER_H.RAW",  "LAYER_HR.BMP", "LAYER_M.BMP",
                                     "LAYER_L.BMP", "LAYER_C0.BMP", "LAYER_C7.BMP", "LAYER_M2.BMP"};
        for (uint32_t step = 0; step < 4; ++step) {
            testsupport::FbkBuilder frame = testsupport::FbkBuilder::Standard(16, 8, step + 1);
            frame.Fill(0, [](int sub, int x, int y) { return 7 * sub + 3 * x + 11 * y; });
            Deliver(frame.Bytes().data(), frame.Bytes().size());
            if (!logged.empty())
                fuzzing::Broken("step " + std::to_string(step) + " logged " + logged);
        }
        for (const char* name : files) {
            FILE* file = std::fopen((host::MediumDataDirectory(medium) + "/" + name).c_str(), "rb");
            if (file == nullptr) fuzzing::Broken(std::string("the schedule wrote no ") + name);
            std::fclose(file);
        }
    }

    // The system the session and its object run on, made first.
    host::System system;
    NextInput input;
    rig::Machine session;
    std::string medium;
    std::string printed;
    std::string logged;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness* harness = [] {
        Harness* made = new Harness;
        made->RunTheSchedule();
        return made;
    }();
    harness->Deliver(data, size);
    const std::string expected = ExpectedTagLine(data, size);
    if (expected.empty()) {
        if (!harness->printed.empty() || harness->logged != TAG_REFUSAL)
            fuzzing::Broken("a block without a tag row gave console '" + harness->printed +
                            "' and log '" + harness->logged + "'");
    } else if (harness->printed != expected || !harness->logged.empty()) {
        fuzzing::Broken("tag line '" + harness->printed + "' instead of '" + expected + "', log '" +
                        harness->logged + "'");
    }
    return 0;
}
