// vedrolux-count: the object's instructions, counted by callgrind, per
// operation and per frame; split into the object's own, the host's streams,
// the rest of the host and the C library.
//
//   vedrolux-count                 the table, at 160x120 and 640x480
//   vedrolux-count --check FILE    SaveLayer's own instructions a pixel at
//                                  160x120 against the figure FILE records
//                                  for this compiler and these flags: fails
//                                  past +5 %
//   vedrolux-count --inside WxH frames|frames=N|no-frames OPERATION...
//                                  the counted run itself, under callgrind
//                                  (or another counter: qemu's plugin for
//                                  a robot's CPU); frames=N has N tag-line
//                                  frames after the file frames
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/CountedOperations.h"
#include "bench/InstructionCounts.h"
#include "tests/support/ScratchDir.h"

namespace {

// Work that does not grow with the picture is spread over these 19200 pixels, so a figure recorded
// at another size would not be comparable.
const int CHECK_WIDTH = 160;
const int CHECK_HEIGHT = 120;
// The growth the check lets pass: a change that costs more is a decision,
// recorded by a commit that updates the figure.
const double CHECK_GROWTH = 0.05;

// The program has to name its own binary to be run again under callgrind. If the link cannot be
// read, the bare program name stands in.
std::string SelfPath() {
    char path[PATH_MAX];
    // readlink writes no terminating zero, so one byte is held back for the one added below.
    const ssize_t got = readlink("/proc/self/exe", path, sizeof path - 1);
    if (got <= 0) return "vedrolux-count";
    path[got] = '\0';
    return path;
}

// Both numbers must be there and above zero: "160x120" passes, "160" and "160x0" do not.
bool ParseSize(const char* text, int* width, int* height) {
    return std::sscanf(text, "%dx%d", width, height) == 2 && *width > 0 && *height > 0;
}

// The first four figures are divided by the operation's pixels, the last is the undivided object
// count. The column widths repeat those of the header printed by Table.
void PrintRow(const bench::Counted& c) {
    const bench::InstructionSplit& s = c.split;
    std::printf("| %-22s | %10.2f | %9.2f | %9.2f | %9.2f | %12llu |\n", c.name.c_str(),
                c.PerPixel(s.object), c.PerPixel(s.stream), c.PerPixel(s.host),
                c.PerPixel(s.libc), static_cast<unsigned long long>(s.object));
}

int Table() {
    testsupport::ScratchDir scratch("/tmp", "vedrolux-count");
    // Frames are asked for in the first run only: RunCountedOperations plays them at the default
    // frame size whatever size it is given, so the second run would count the same thing again.
    const struct {
        int width, height;
        bool frames;
    } runs[] = {{160, 120, true}, {640, 480, false}};
    std::printf("vedrolux-count: callgrind's Ir per pixel; %s\n\n", bench::BuildIdentity().c_str());
    std::printf("| %-22s | %10s | %9s | %9s | %9s | %12s |\n", "operation", "object/px",
                "stream/px", "host/px", "libc/px", "object Ir");
    std::printf("|------------------------|------------|-----------|-----------|-----------|"
                "--------------|\n");
    for (const auto& run : runs) {
        std::vector<bench::Counted> counted;
        std::string error;
        if (!bench::CountInstructions(SelfPath(), scratch.Path(), run.width, run.height, {},
                                      run.frames, &counted, &error)) {
            std::fprintf(stderr, "vedrolux-count: %s\n", error.c_str());
            return 1;
        }
        for (bench::Counted& c : counted) {
            // Names that begin with "frame" and the tag-line frame do not depend on the run's size
            // and stay as they are; "SaveLayer" becomes "SaveLayer 640x480".
            if (c.name.rfind("frame", 0) != 0 && c.name != "tag-line frame")
                c.name += " " + std::to_string(run.width) + "x" + std::to_string(run.height);
            PrintRow(c);
        }
    }
    return 0;
}

// Counts SaveLayer alone and compares its object share per pixel with the recorded one. The exit
// status is 0 within the limit or when no figure is recorded, and 1 past the limit or on an error.
int Check(const std::string& file) {
    testsupport::ScratchDir scratch("/tmp", "vedrolux-count");
    std::vector<bench::Counted> counted;
    std::string error;
    // Exactly one result is required, because the code below takes the first entry for SaveLayer
    // without looking at its name.
    if (!bench::CountInstructions(SelfPath(), scratch.Path(), CHECK_WIDTH, CHECK_HEIGHT,
                                  {"SaveLayer"}, false, &counted, &error) ||
        counted.size() != 1) {
        std::fprintf(stderr, "vedrolux-count: %s\n", error.c_str());
        return 1;
    }
    const double measured = counted[0].PerPixel(counted[0].split.object);
    const std::string identity = bench::BuildIdentity();
    // The figure belongs to one build identity, since another compiler or other flags give other
    // counts. A failure is told by the error text, a missing record by a figure that is not above
    // zero.
    const double recorded = bench::RecordedCount(file, identity, &error);
    if (!error.empty()) {
        std::fprintf(stderr, "vedrolux-count: %s\n", error.c_str());
        return 1;
    }
    if (recorded <= 0) {
        std::printf("SaveLayer %dx%d: %.2f object instructions a pixel; %s records none for "
                    "\"%s\" (add the line \"%.2f %s\" to check it)\n",
                    CHECK_WIDTH, CHECK_HEIGHT, measured, file.c_str(), identity.c_str(),
                    measured, identity.c_str());
        return 0;
    }
    // With 40.00 recorded, 41.00 measured is a growth of 0.025 and passes, while 42.50 is 0.0625
    // and fails. A lower count gives a negative growth and passes.
    const double growth = measured / recorded - 1;
    std::printf("SaveLayer %dx%d: %.2f object instructions a pixel, %.2f recorded (%+.1f %%, "
                "at most %+.0f %%)\n",
                CHECK_WIDTH, CHECK_HEIGHT, measured, recorded, 100 * growth, 100 * CHECK_GROWTH);
    if (growth > CHECK_GROWTH) {
        std::printf("failed: SaveLayer's instructions grew past the figure in %s\n", file.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 1) return Table();
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0) return Check(argv[2]);
    int width = 0, height = 0;
    if (argc >= 4 && std::strcmp(argv[1], "--inside") == 0 && ParseSize(argv[2], &width, &height)) {
        std::vector<std::string> operations(argv + 4, argv + argc);
        int tagFrames = bench::COUNTED_TAG_FRAMES;
        const bool frames = std::strcmp(argv[3], "frames") == 0 ||
                            std::sscanf(argv[3], "frames=%d", &tagFrames) == 1;
        if (frames && tagFrames >= 0)
            return bench::RunCountedOperations(width, height, operations, true, tagFrames);
        if (std::strcmp(argv[3], "no-frames") == 0)
            return bench::RunCountedOperations(width, height, operations, false);
    }
    std::fprintf(stderr,
                 "usage: vedrolux-count [--check FILE | --inside WxH frames|frames=N|no-frames "
                 "OPERATION...]\n");
    return 2;
}
