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
#include <fstream>
#include <string>

#include "bench/ColourTableBenchmarks.h"
#include "bench/FrameBenchmarks.h"
#include "bench/Results.h"
#include "bench/StbPeer.h"
#include "bench/WriterBenchmarks.h"
#include "host/Console.h"
#include "host/Medium.h"
#include "tests/support/ScratchDir.h"

namespace {

const int REPETITIONS = 3;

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
    host::Console::Instance().SetEcho(false);
    host::Console::Instance().SetCapture(false);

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
        "plain: the plainest reading of the writer, on glibc's own stream; stb: "
        "stb_image_write's\nBMP writer given the converted picture; bound: one fwrite a "
        "pixel and nothing else\nagainst plain, the least ratio the writers' structure "
        "allows; ns/px with the files'\ncreation taken off.\n\n");
    return table.Print(stdout) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const int status = Run();
    benchmark::Shutdown();
    return status;
}
