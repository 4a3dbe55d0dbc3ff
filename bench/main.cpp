// vedrolux-bench: the writers, the frame handler and the emulated system
// measured side by side in one run, printed as one table. Every figure that
// is judged against another is a ratio of runs made moments apart; absolute
// times are shown but not compared, because the machines it runs on are
// shared and noisy.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchFrame.h"
#include "bench/ColourTableBenchmarks.h"
#include "bench/FrameBenchmarks.h"
#include "bench/InstructionCounts.h"
#include "bench/Results.h"
#include "bench/StbPeer.h"
#include "bench/WriterBenchmarks.h"
#include "host/Console.h"
#include "host/Medium.h"
#include "host/System.h"
#include "tests/support/ScratchDir.h"

namespace {

const int REPETITIONS = 7;

std::string CpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) == 0) {
            const size_t colon = line.find(':');
            if (colon != std::string::npos) return line.substr(colon + 2);
        }
    }
    return "unknown";
}

bool IsDirectory(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode) && access(path, W_OK) == 0;
}

bool PrepareMediumAt(const std::string& directory) {
    std::string error;
    host::SetMediumDirectory(directory);
    if (directory.empty() || !host::PrepareMedium(&error)) {
        std::fprintf(stderr, "vedrolux-bench: medium %s: %s\n", directory.c_str(), error.c_str());
        return false;
    }
    return true;
}

// vedrolux-count, built beside this program.
std::string CountProgram() {
    char path[PATH_MAX];
    const ssize_t got = readlink("/proc/self/exe", path, sizeof path - 1);
    if (got <= 0) return "vedrolux-count";
    path[got] = '\0';
    std::string self = path;
    return self.substr(0, self.rfind('/') + 1) + "vedrolux-count";
}

// Instructions, which a loaded machine does not change: the object's own,
// the host's streams, the rest of the host and the C library, a pixel, and
// the object's own a call or a frame.
bool PrintCounts(const std::string& scratch) {
    const int sizes[][2] = {{160, 120}, {640, 480}};
    std::vector<bench::Counted> counted;
    std::string error;
    for (const auto& size : sizes) {
        std::vector<bench::Counted> some;
        if (!bench::CountInstructions(CountProgram(), scratch, size[0], size[1], {},
                                      size[0] == 160, &some, &error)) {
            std::printf("instructions: not counted: %s\n\n", error.c_str());
            return false;
        }
        for (bench::Counted& c : some) {
            if (c.name.find("frame") == std::string::npos)
                c.name += " " + bench::SizeName(size[0], size[1]);
            counted.push_back(c);
        }
    }
    std::printf("instructions (callgrind's Ir) a pixel of LAYER_H, of the output for the writers "
                "and\nthe reconstruction; %s\n\n",
                bench::BuildIdentity().c_str());
    std::printf("| %-24s | %9s | %9s | %9s | %9s | %13s |\n", "operation", "object", "stream",
                "host", "libc", "object a call");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(26, '-').c_str(),
                std::string(11, '-').c_str(), std::string(11, '-').c_str(),
                std::string(11, '-').c_str(), std::string(11, '-').c_str(),
                std::string(15, '-').c_str());
    for (const bench::Counted& c : counted) {
        const bench::InstructionSplit& s = c.split;
        std::printf("| %-24s | %9.2f | %9.2f | %9.2f | %9.2f | %13llu |\n", c.name.c_str(),
                    c.PerPixel(s.object), c.PerPixel(s.stream), c.PerPixel(s.host),
                    c.PerPixel(s.libc), static_cast<unsigned long long>(s.object));
    }
    std::printf("\n");
    return true;
}

int Run() {
    // The medium in memory where the host has it: the writers and the stream
    // are measured, not the host disk's journal and writeback. The disk gets
    // one figure of its own.
    const bool inMemory = IsDirectory("/dev/shm");
    testsupport::ScratchDir work(inMemory ? "/dev/shm" : "/tmp", "vedrolux-bench");
    testsupport::ScratchDir disk("/tmp", "vedrolux-bench");
    if (!work.Made() || !disk.Made()) {
        std::fprintf(stderr, "vedrolux-bench: no scratch directory\n");
        return 1;
    }
    const std::string frames = work.Path() + "/frames";
    if (mkdir(frames.c_str(), 0777) != 0 || !PrepareMediumAt(disk.Path() + "/MS") ||
        !PrepareMediumAt(work.Path() + "/MS"))
        return 1;
    // The object's console and log go nowhere: the host's terminal is not
    // what is measured.
    host::Current().Console().SetEcho(false);
    host::Current().Console().SetCapture(false);

    if (!bench::HaveStb())
        std::fprintf(stderr,
                     "vedrolux-bench: built without stb_image_write.h (Debian: libstb-dev): "
                     "no stb rows\n");
    std::fprintf(stderr, "vedrolux-bench: preparing frames and checking the plain writers...\n");
    if (!bench::RegisterWriterBenchmarks(REPETITIONS)) return 1;
    const std::string diskMedium = inMemory ? disk.Path() + "/MS" : std::string();
    if (!bench::RegisterFrameBenchmarks(frames, diskMedium, REPETITIONS)) return 1;
    if (!bench::RegisterColourTableBenchmarks(frames, REPETITIONS)) return 1;
    std::fprintf(stderr, "vedrolux-bench: running...\n");
    bench::CollectingReporter reporter(std::getenv("VEDROLUX_BENCH_VERBOSE") != nullptr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::FinishFrameBenchmarks();

    const bench::Results& results = bench::Results::Instance();
    for (const std::string& failure : results.Failures())
        std::fprintf(stderr, "vedrolux-bench: %s\n", failure.c_str());
    if (!results.Failures().empty()) return 1;

    bench::Table table;
    bench::AddWriterRows(table);
    bench::AddFrameRows(table);
    bench::AddColourTableRows(table);
    std::printf(
        "vedrolux-bench: %s, %ld processors; medium %s;\nmedians of %d interleaved "
        "repetitions\n\n",
        CpuModel().c_str(), sysconf(_SC_NPROCESSORS_ONLN),
        inMemory ? "in memory (/dev/shm)" : "on the disk (/tmp)", REPETITIONS);
    std::printf(
        "plain: the plainest reading of the writer, on glibc's own stream; stb: the layer "
        "converted\ninto a buffer and stb_image_write's BMP writer, both timed (\"stb's write"
        "\": its write alone\nof the converted picture); bound: the least the "
        "writers' structure allows\n(one fwrite a pixel); ns/px with "
        "the files' creation taken off;\nspread: the range of the middle half of the "
        "repetitions' figures (quartiles); a\ntarget inside it is \"spread\", neither met "
        "nor missed.\n\n");
    PrintCounts(work.Path());
    return table.Print(stdout) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    host::System system;
    benchmark::Initialize(&argc, argv);
    const int status = Run();
    benchmark::Shutdown();
    return status;
}
