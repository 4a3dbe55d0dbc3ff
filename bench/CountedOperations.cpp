/*
 * Runs the picture writers, the reconstruction and the frame handler so that callgrind can collect
 * their instructions call by call. RunCountedOperations sets up a scratch medium and a smooth
 * frame, then takes each wanted operation through Run, first directly and then inside CountedGate.
 * If frames are asked for, it goes on to boot the object on an emulated camera. The operation
 * names tie the parts together: the same strings choose the work, its order and its pixel count.
 */
#include "bench/CountedOperations.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench/BenchFrame.h"
#include "bench/CameraConnection.h"
#include "host/Console.h"
#include "host/Medium.h"
#include "host/System.h"
#include "imagefile/BmpWriter.h"
#include "imagefile/HighResolution.h"
#include "imagefile/RawLayer.h"
#include "intake/PrintFrameInfo.h"
#include "platform/EntryTable.h"
#include "platform/ObjectImage.h"
#include "rig/Machine.h"
#include "rig/sensor/FrameSynthesis.h"
#include "sources/Scene.h"
#include "tests/support/ScratchDir.h"

namespace bench {

// Both have to match the names callgrind knows the functions by: CountedGate has C linkage and
// keeps its plain name, while the handler is given in demangled form, parameter list included.
const char* const COUNTED_GATE = "CountedGate";
const char* const COUNTED_HANDLER = "Vedrolux::NotifyImage(NotifyEvent const&)";

namespace {

const int CHANNEL_FILES = 8;

// Built at start-up, so that no counted call pays for joining the paths.
const std::string LAYER_PATH = std::string(host::MEDIUM_DATA_DIR) + "LAYER_H.BMP";
const std::string GREY_PATH = std::string(host::MEDIUM_DATA_DIR) + "LAYER_HR.BMP";
const std::string RAW_PATH = std::string(host::MEDIUM_DATA_DIR) + "LAYER_H.RAW";
const std::string CHANNEL_BASE = std::string(host::MEDIUM_DATA_DIR) + "LAYER_C";

struct Operands {
    const OFbkImageVectorData* block = nullptr;
    uint8_t* grey = nullptr;
    int32_t greyWidth = 0;
    int32_t greyHeight = 0;
};

// The choice by name is made inside the gate too, a cost that does not grow with the picture. A
// name that matches nothing does no work.
void Run(const std::string& operation, const Operands& in) {
    BmpWriter writer;
    if (operation == "SaveLayer") {
        writer.SaveLayer(LAYER_PATH.c_str(), in.block, LAYER_H);
    } else if (operation == "SaveGrey") {
        writer.SaveGrey(GREY_PATH.c_str(), in.grey, in.greyWidth, in.greyHeight, 0);
    } else if (operation == "SaveChannels") {
        writer.SaveChannels(CHANNEL_BASE.c_str(), in.block);
    } else if (operation == "SaveRawLayer") {
        SaveRawLayer(RAW_PATH.c_str(), in.block, LAYER_H);
    } else if (operation == "Reconstruct") {
        uint8_t* image = nullptr;
        int32_t w = 0, h = 0;
        ReconstructHighResolution(in.block, LAYER_H, &image, &w, &h);
        FreeHighResolution(image);
    } else if (operation == "tag line") {
        PrintFrameInfo(in.block);
    }
}

}  // namespace

// Callgrind collects inside this function and dumps a part after each call:
// its name is the one the count's run gives valgrind.
extern "C" __attribute__((noinline)) void CountedGate(const std::string* operation,
                                                      const Operands* in) {
    Run(*operation, *in);
    // Something left to do after Run keeps the compiler from turning the call into a jump, which
    // would leave CountedGate before the operation is done.
    __asm__ volatile("" ::: "memory");
}

const std::vector<std::string>& CountedOperationNames() {
    static const std::vector<std::string> names = {"SaveLayer",   "SaveGrey",    "SaveChannels",
                                                   "SaveRawLayer", "Reconstruct", "tag line"};
    return names;
}

double CountedPixels(const std::string& operation, int width, int height) {
    const double layer = static_cast<double>(width) * height;
    if (operation == "SaveGrey") return 4 * layer;
    // The halves are whole numbers, rounded down: 160x120 gives 8 * 80 * 60 = 38400 pixels, twice
    // the layer's 19200.
    if (operation == "SaveChannels") return CHANNEL_FILES * (width / 2) * (height / 2);
    if (operation == "Reconstruct") return 4 * layer;
    return layer;
}

int RunCountedOperations(int width, int height, const std::vector<std::string>& operations,
                         bool frames, int tagFrames) {
    testsupport::ScratchDir work("/tmp", "vedrolux-count");
    // The counted run's own system.
    host::System system;
    std::string error;
    host::SetMediumDirectory(work.Path() + "/MS");
    if (!work.Made() || !host::PrepareMedium(&error)) {
        std::fprintf(stderr, "vedrolux-count: no scratch medium: %s\n", error.c_str());
        return 1;
    }
    system.Console().SetEcho(false);
    system.Console().SetCapture(false);
    const BenchFrame frame(width, height, Picture::SMOOTH);
    Operands in;
    in.block = frame.Block();
    // Made ahead of the loop and outside the gate, so SaveGrey has its picture even when
    // Reconstruct is not asked for.
    if (!ReconstructHighResolution(in.block, LAYER_H, &in.grey, &in.greyWidth, &in.greyHeight)) {
        std::fprintf(stderr, "vedrolux-count: no reconstruction at %dx%d\n", width, height);
        return 1;
    }
    for (const std::string& name : CountedOperationNames()) {
        // The fixed list leads, not the caller's: "tag line" asked for before "SaveLayer" still
        // runs after it, a name given twice runs once, and an empty list runs nothing.
        if (std::find(operations.begin(), operations.end(), name) == operations.end()) continue;
        Run(name, in);
        CountedGate(&name, &in);
    }
    FreeHighResolution(in.grey);
    if (!frames) return 0;
    // The real road: the camera's frames of the built-in scene, the object's
    // handler and the readiness it sends.
    // The object is linked in, not loaded: its code is counted by its
    // source files.
    if (!system.Adopt("vedrolux", OBJECT_IMAGE, EntryTable, nullptr, &error)) {
        std::fprintf(stderr, "vedrolux-count: %s\n", error.c_str());
        return 1;
    }
    ConnectToCamera();
    // These frames have the default size, whatever width and height are. The scene is declared
    // before the session that is given its address, so it outlives it.
    sources::SceneSource scene(sources::DEFAULT_SCENE, rig::sensor::DEFAULT_FRAME_SIZE);
    rig::Machine session(system, &scene, {});
    if (!session.Boot(&error)) {
        std::fprintf(stderr, "vedrolux-count: the object did not boot: %s\n", error.c_str());
        return 1;
    }
    session.Start();
    session.Frames(COUNTED_FILE_FRAMES + tagFrames);
    // Read before the session is torn down but judged after, so a missed frame still stops and
    // destroys the object. With one tag-line frame the count has to be exactly 4 + 1 = 5.
    const bool handled = session.Handled() == COUNTED_FILE_FRAMES + tagFrames;
    session.Stop();
    session.Destroy();
    if (!handled) {
        std::fprintf(stderr, "vedrolux-count: the object did not handle every frame\n");
        return 1;
    }
    return 0;
}

}  // namespace bench
