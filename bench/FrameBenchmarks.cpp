#include "bench/FrameBenchmarks.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "bench/Allocations.h"
#include "bench/BenchFrame.h"
#include "bench/CameraConnection.h"
#include "host/Medium.h"
#include "host/Regions.h"
#include "host/System.h"
#include "imagefile/BmpWriter.h"
#include "imagefile/HighResolution.h"
#include "imagefile/RawLayer.h"
#include "object/Vedrolux.h"
#include "platform/EntryTable.h"
#include "platform/OObserver.h"
#include "platform/ObjectImage.h"
#include "rig/EmulatedCamera.h"
#include "rig/FrameMaker.h"
#include "rig/Machine.h"
#include "rig/sensor/FrameSynthesis.h"
#include "sources/PlaylistSource.h"
#include "sources/Scene.h"
#include "tests/support/PlainWriters.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the wrapped frame handler records: its time, and what it allocates
// outside its calls to the platform.
struct HandlerProbe {
    bool timing = false;
    double nanoseconds = 0;
    int64_t calls = 0;
    bool counting = false;
    int64_t countedCalls = 0;
    bench::AllocationCount allocations;
    bench::AllocationCount last;
} probe;

}  // namespace

// The bench is linked with --wrap for these two: the frame handler as the
// object's entry calls it, and the readiness the handler sends, which is the
// platform's work (its messages are the platform's allocations).
extern "C" {
void __real__ZN8Vedrolux11NotifyImageERK11NotifyEvent(Vedrolux* self, const NotifyEvent& event);
OStatus __real__ZN9OObserver9SendReadyEiRK9SubjectID(OObserver* observer, int32_t code,
                                                     const SubjectID& sender);

void __wrap__ZN8Vedrolux11NotifyImageERK11NotifyEvent(Vedrolux* self, const NotifyEvent& event) {
    ++probe.calls;
    if (probe.counting) {
        bench::CountAllocations count;
        __real__ZN8Vedrolux11NotifyImageERK11NotifyEvent(self, event);
        bench::AllocationCount got = count.Take();
        probe.last = got;
        probe.allocations.news += got.news;
        probe.allocations.mallocs += got.mallocs;
        ++probe.countedCalls;
        return;
    }
    if (!probe.timing) {
        __real__ZN8Vedrolux11NotifyImageERK11NotifyEvent(self, event);
        return;
    }
    const Clock::time_point start = Clock::now();
    __real__ZN8Vedrolux11NotifyImageERK11NotifyEvent(self, event);
    probe.nanoseconds += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

OStatus __wrap__ZN9OObserver9SendReadyEiRK9SubjectID(OObserver* observer, int32_t code,
                                                     const SubjectID& sender) {
    bench::UncountedScope uncounted;
    return __real__ZN9OObserver9SendReadyEiRK9SubjectID(observer, code, sender);
}
}

namespace bench {

namespace {

// The camera's period: 30 frames a second.
const double FRAME_PERIOD_NS = 1e9 / 30;
const double TAG_LINE_TARGET_NS = 5000;
const double REPLAY_READER_TARGET = 0.90;
const double SCENE_FPS_TARGET = 3000;
// A noisy live run 30 times faster than the robot's camera.
const double DIM_FPS_TARGET = 1000;
// The larger first frame: the sensor's 640 x 480.
const rig::sensor::FrameSize LARGE_FRAME_SIZE = {640, 480};
// Steps 0 to 3 of the capture schedule; from then on every frame is a tag line.
const int FILE_FRAMES = 4;
const int REPLAY_FILES = 8;
const int64_t RSS_FRAMES = 100000;
const int64_t RSS_WARM_UP = 1000;
const int64_t HOST_COUNT_FRAMES = 1000;
// The files of the first frame.
const int FIRST_FRAME_FILES = 3;

// The camera films whichever source the current benchmark wants, its
// frames made here, so that their making is counted apart from the object.
class SwitchSource : public rig::FrameSource {
  public:
    bool Next(int64_t frameIndex, rig::SourceFrame* frame, std::string* error) override {
        if (!counting)
            return maker.Next(*current, frameIndex, frame->block, error, frame->room,
                              &frame->placed);
        CountAllocations count;
        const bool ok =
            maker.Next(*current, frameIndex, frame->block, error, frame->room, &frame->placed);
        const AllocationCount got = count.Take();
        counted.news += got.news;
        counted.mallocs += got.mallocs;
        return ok;
    }
    bool Recorded() const override { return current->Recorded(); }
    rig::FrameSource* current = nullptr;
    rig::FrameMaker maker;
    // What reading or making the frames allocates, while `counting`.
    bool counting = false;
    AllocationCount counted;
};

struct FrameBench {
    SwitchSource source;
    std::unique_ptr<sources::SceneSource> scene;
    // Made afresh every frame: its noise changes with each.
    std::unique_ptr<sources::SceneSource> dimScene;
    std::unique_ptr<sources::PlaylistSource> replay;
    std::unique_ptr<rig::Machine> session;
    std::vector<uint8_t> firstBlock;
    std::vector<uint8_t> largeFirstBlock;
    // The files of the large first frame, as the object writes them.
    std::vector<std::string> largeFirstFiles;
    std::vector<std::string> replayFiles;
    // The plain reader's one buffer, as large as the largest file.
    std::vector<uint8_t> readerBuffer;
    std::string medium;
    std::string diskMedium;
    AllocationCount perFile;
    AllocationCount firstFrame;
    AllocationCount host;
};

// Never destroyed: the emulated system it lives on is a static of its own,
// whose order of destruction at exit is not this one's.
FrameBench& Bench() {
    static FrameBench* bench = new FrameBench;
    return *bench;
}

std::vector<double> FramesPerSecond(const std::vector<double>& nanoseconds) {
    std::vector<double> rates;
    for (double t : nanoseconds) rates.push_back(t > 0 ? 1e9 / t : 0);
    return rates;
}

double ResidentBytes() {
    std::ifstream in("/proc/self/statm");
    long size = 0, resident = 0;
    in >> size >> resident;
    return static_cast<double>(resident) * sysconf(_SC_PAGESIZE);
}

std::string DefaultSize() {
    return SizeName(rig::sensor::DEFAULT_FRAME_SIZE.width, rig::sensor::DEFAULT_FRAME_SIZE.height);
}

// The step 0 files and the allocation probe's file, on the medium's data
// directory; built once so no run pays for the paths.
const std::string LAYER_H_BMP = std::string(host::MEDIUM_DATA_DIR) + "LAYER_H.BMP";
const std::string LAYER_H_RAW = std::string(host::MEDIUM_DATA_DIR) + "LAYER_H.RAW";
const std::string LAYER_HR_BMP = std::string(host::MEDIUM_DATA_DIR) + "LAYER_HR.BMP";
const std::string COUNT_BIN = std::string(host::MEDIUM_DATA_DIR) + "COUNT.BIN";

// The handler's step 0, called directly in its order: captureStep is never
// reset, so the real handler gives step 0 once per process.
bool FirstFrame(const std::vector<uint8_t>& bytes) {
    const OFbkImageVectorData* block = reinterpret_cast<const OFbkImageVectorData*>(bytes.data());
    BmpWriter writer;
    bool ok = writer.SaveLayer(LAYER_H_BMP.c_str(), block, LAYER_H);
    SaveRawLayer(LAYER_H_RAW.c_str(), block, LAYER_H);
    uint8_t* image = nullptr;
    int32_t width = 0, height = 0;
    ok = ReconstructHighResolution(block, LAYER_H, &image, &width, &height) && ok;
    ok = writer.SaveGrey(LAYER_HR_BMP.c_str(), image, width, height, 0) && ok;
    FreeHighResolution(image);
    return ok;
}

// The first frame's three files written whole, each with one fopen, one
// fwrite and one fclose: what the medium itself costs for them.
bool FirstFrameWhole(const std::vector<std::string>& files) {
    const std::string* const paths[] = {&LAYER_H_BMP, &LAYER_H_RAW, &LAYER_HR_BMP};
    for (size_t i = 0; i < files.size(); ++i) {
        FILE* file = std::fopen(paths[i]->c_str(), "w");
        if (file == nullptr) return false;
        std::fwrite(files[i].data(), 1, files[i].size(), file);
        std::fclose(file);
    }
    return true;
}

std::string ReadBack(const std::string& mediumPath) {
    std::string bytes;
    FILE* file = std::fopen(host::MediumPath(mediumPath.c_str()).c_str(), "rb");
    if (file == nullptr) return bytes;
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    std::fclose(file);
    return bytes;
}

void RegisterFirstFrameWhole(const std::string& key, const std::string& medium,
                             const std::vector<std::string>* files) {
    Results::Instance().Register(
        key,
        [medium, files](benchmark::State& state) {
            host::SetMediumDirectory(medium);
            for (auto _ : state) {
                if (!FirstFrameWhole(*files)) {
                    state.SkipWithError("a file of the first frame was not written");
                    break;
                }
            }
            host::SetMediumDirectory(Bench().medium);
        },
        0.1);
}

void RegisterFirstFrame(const std::string& key, const std::string& medium,
                        const std::vector<uint8_t>* block) {
    Results::Instance().Register(
        key,
        [medium, block](benchmark::State& state) {
            FrameBench& b = Bench();
            host::SetMediumDirectory(medium);
            for (auto _ : state) {
                if (!FirstFrame(*block)) {
                    state.SkipWithError("a file of the first frame was not written");
                    break;
                }
            }
            host::SetMediumDirectory(b.medium);
        },
        0.2);
}

// Frames through the whole emulated system, one per iteration.
void Deliver(benchmark::State& state, rig::FrameSource* source) {
    FrameBench& b = Bench();
    b.source.current = source;
    const int64_t before = b.session->Handled();
    for (auto _ : state) b.session->Frames(1);
    if (b.session->Handled() - before != static_cast<int64_t>(state.iterations()))
        state.SkipWithError("the camera did not deliver every frame");
}

// The plainest reading of a recording: each file opened, read with one
// fread into one buffer and closed, on glibc's stream.
bool ReadPlainly(const std::string& path, std::vector<uint8_t>* buffer) {
    FILE* file = testsupport::OpenThroughGlibc(path.c_str(), "rb");
    if (file == nullptr) return false;
    const size_t got = std::fread(buffer->data(), 1, buffer->size(), file);
    std::fclose(file);
    benchmark::DoNotOptimize(buffer->data());
    return got > 0;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

bool RegisterFrameBenchmarks(const std::string& frameDirectory, const std::string& diskMedium,
                             int repetitions) {
    FrameBench& b = Bench();
    b.medium = host::MediumDirectory();
    b.diskMedium = diskMedium;
    b.scene.reset(
        new sources::SceneSource(sources::DEFAULT_SCENE, rig::sensor::DEFAULT_FRAME_SIZE));
    b.dimScene.reset(
        new sources::SceneSource(sources::DIM_WARM_SCENE, rig::sensor::DEFAULT_FRAME_SIZE));
    b.replay.reset(new sources::PlaylistSource);
    std::string error;
    for (int i = 0; i < REPLAY_FILES; ++i) {
        std::vector<uint8_t> block;
        const std::string path = Format("%s/frame-%d.fbk", frameDirectory.c_str(), i);
        if (!b.source.maker.Next(*b.scene, i, &block, &error) || !WriteFile(path, block)) {
            std::fprintf(stderr, "vedrolux-bench: %s: cannot be written %s\n", path.c_str(),
                         error.c_str());
            return false;
        }
        if (i == 0) b.firstBlock = block;
        b.replay->AddBlockFile(path);
        b.replayFiles.push_back(path);
        if (block.size() > b.readerBuffer.size()) b.readerBuffer.resize(block.size());
    }
    {
        sources::SceneSource large(sources::DEFAULT_SCENE, LARGE_FRAME_SIZE);
        rig::FrameMaker maker;
        if (!maker.Next(large, 0, &b.largeFirstBlock, &error)) {
            std::fprintf(stderr, "vedrolux-bench: no frame of %s: %s\n",
                         SizeName(LARGE_FRAME_SIZE.width, LARGE_FRAME_SIZE.height).c_str(),
                         error.c_str());
            return false;
        }
    }

    if (!FirstFrame(b.largeFirstBlock)) {
        std::fprintf(stderr, "vedrolux-bench: the large first frame was not written\n");
        return false;
    }
    for (const std::string* path : {&LAYER_H_BMP, &LAYER_H_RAW, &LAYER_HR_BMP})
        b.largeFirstFiles.push_back(ReadBack(*path));

    // What one file costs in allocations outside the object: the medium's
    // path mapping in the host's fopen, and the stream and its buffer.
    {
        CountAllocations count;
        FILE* file = std::fopen(COUNT_BIN.c_str(), "w");
        if (file != nullptr) {
            std::fputc(0, file);
            std::fclose(file);
        }
        b.perFile = count.Take();
    }

    b.source.current = b.scene.get();
    // The object is linked into the bench, not loaded: its handler and the
    // readiness it sends are wrapped at link time to be timed and counted.
    std::string refusal;
    if (!host::Current().Adopt("vedrolux", OBJECT_IMAGE, EntryTable, nullptr, &refusal)) {
        std::fprintf(stderr, "vedrolux-bench: %s\n", refusal.c_str());
        std::exit(1);
    }
    ConnectToCamera();
    b.session.reset(new rig::Machine(host::Current(), &b.source, {}));
    b.session->Boot();
    b.session->Start();
    // The first frame through the real handler is the one whose allocations count.
    probe.counting = true;
    b.session->Frames(1);
    probe.counting = false;
    b.firstFrame = probe.last;
    b.session->Frames(FILE_FRAMES - 1);
    if (b.session->Handled() != FILE_FRAMES || probe.countedCalls != 1) {
        std::fprintf(stderr, "vedrolux-bench: the object did not handle the first %d frames\n",
                     FILE_FRAMES);
        return false;
    }
    // The whole system's allocations per replayed tag-line frame, once the
    // first replayed frames have given the system its room.
    b.source.current = b.replay.get();
    b.session->Frames(HOST_COUNT_FRAMES);
    {
        CountAllocations count;
        b.session->Frames(HOST_COUNT_FRAMES);
        b.host = count.Take();
    }
    // The frames alone: the files read into the camera's buffer.
    b.source.counting = true;
    b.session->Frames(HOST_COUNT_FRAMES);
    b.source.counting = false;
    probe.allocations = AllocationCount();
    probe.countedCalls = 0;

    Results& results = Results::Instance();
    for (int rep = 0; rep < repetitions; ++rep) {
        RegisterFirstFrame("FirstFrame/medium", b.medium, &b.firstBlock);
        RegisterFirstFrame("FirstFrame/large/medium", b.medium, &b.largeFirstBlock);
        if (!b.diskMedium.empty()) {
            RegisterFirstFrame("FirstFrame/disk", b.diskMedium, &b.firstBlock);
            RegisterFirstFrame("FirstFrame/large/disk", b.diskMedium, &b.largeFirstBlock);
            RegisterFirstFrameWhole("FirstFrame/large/disk/whole", b.diskMedium,
                                    &b.largeFirstFiles);
        }
        // Replay beside the plain reader of the same files, in turn.
        results.Register(
            "Replay", [](benchmark::State& state) { Deliver(state, Bench().replay.get()); }, 0.1);
        results.Register(
            "Reader",
            [](benchmark::State& state) {
                FrameBench& bench = Bench();
                size_t next = 0;
                for (auto _ : state) {
                    if (!ReadPlainly(bench.replayFiles[next], &bench.readerBuffer)) {
                        state.SkipWithError("a frame block file could not be read");
                        break;
                    }
                    next = (next + 1) % bench.replayFiles.size();
                }
            },
            0.1);
        results.Register(
            "Host/scene", [](benchmark::State& state) { Deliver(state, Bench().scene.get()); },
            0.2);
        results.Register(
            "Host/dim", [](benchmark::State& state) { Deliver(state, Bench().dimScene.get()); },
            0.2);
        results.Register(
            "TagLine",
            [](benchmark::State& state) {
                FrameBench& bench = Bench();
                bench.source.current = bench.replay.get();
                probe.timing = true;
                for (auto _ : state) {
                    probe.nanoseconds = 0;
                    const int64_t calls = probe.calls;
                    bench.session->Frames(1);
                    if (probe.calls != calls + 1) {
                        state.SkipWithError("the handler did not run once for the frame");
                        break;
                    }
                    state.SetIterationTime(probe.nanoseconds * 1e-9);
                }
                probe.timing = false;
            },
            // Of the handler's own time: each frame also costs the host's ~30 us.
            0.02, 0, true);
    }
    results.Register(
        "Host/replay",
        [](benchmark::State& state) {
            FrameBench& bench = Bench();
            bench.source.current = bench.replay.get();
            bench.session->Frames(RSS_WARM_UP);
            const double before = ResidentBytes();
            probe.counting = true;
            Deliver(state, bench.replay.get());
            probe.counting = false;
            state.counters["rss_before"] = before;
            state.counters["rss_after"] = ResidentBytes();
            state.counters["regions"] = static_cast<double>(host::RegionsAlive());
        },
        0, RSS_FRAMES);
    return true;
}

namespace {

// The scenes' frames a second, also in a run filtered to them alone.
// Replay against the plain reader of the same files, in the same rounds.
void AddReplayRows(Table& table) {
    Results& results = Results::Instance();
    if (!results.Has("Replay") || !results.Has("Reader")) return;
    const double replay = 1e9 / results.Time("Replay");
    const double reader = 1e9 / results.Time("Reader");
    const Spread toReader = results.RatioSpread("Reader", "Replay");
    table.Row("replay, frames / plain reader's files", Format("%.0f/s", replay),
              Format("%.0f/s", reader), Format("%.2f", toReader.median), ">= 0.90",
              Judge(toReader, REPLAY_READER_TARGET, true), FormatSpread("%.2f", toReader));
    // What a replayed frame costs beyond the reading the plain reader does:
    // the region it is read into, the messages, the handler and its tag line.
    table.Row("replay: system's time beyond the read", FormatTime(results.Time("Replay") -
                                                                  results.Time("Reader")),
              FormatTime(results.Time("Replay")), "");
}

void AddSceneRows(Table& table) {
    Results& results = Results::Instance();
    if (results.Has("Host/scene")) {
        const Spread scene = SpreadOf(FramesPerSecond(results.Times("Host/scene")));
        table.Row("ball scene, frames through system", Format("%.0f/s", scene.median),
                  FormatTime(results.Time("Host/scene")), "", ">= 3000",
                  Judge(scene, SCENE_FPS_TARGET, true), FormatSpread("%.0f", scene, 1e-3) + "k");
    }
    if (results.Has("Host/dim")) {
        const Spread dim = SpreadOf(FramesPerSecond(results.Times("Host/dim")));
        table.Row("dim scene, made afresh each frame", Format("%.0f/s", dim.median),
                  FormatTime(results.Time("Host/dim")), "", ">= 1000",
                  Judge(dim, DIM_FPS_TARGET, true), FormatSpread("%.0f", dim));
    }
}

}  // namespace

void AddFrameRows(Table& table) {
    Results& results = Results::Instance();
    FrameBench& b = Bench();
    const std::string size = DefaultSize();
    const std::string large = SizeName(LARGE_FRAME_SIZE.width, LARGE_FRAME_SIZE.height);
    // A run filtered to other benchmarks has no rows here but the replay's
    // and the scenes'.
    for (const char* key : {"FirstFrame/medium", "TagLine", "Host/replay", "Host/scene", "Replay"}) {
        if (!results.Has(key)) {
            AddReplayRows(table);
            AddSceneRows(table);
            return;
        }
    }
    // The first frame against the camera's period: under a tenth at the
    // default size, within the period at 640 x 480 in memory and within a
    // third of it on the disk, overwriting.
    struct FirstFrameRow {
        const char* key;
        std::string figure;
        double share;
    };
    const FirstFrameRow firsts[] = {
        {"FirstFrame/medium", "first frame " + size + ", medium in memory", 0.1},
        {"FirstFrame/disk", "first frame " + size + ", on disk", 0.1},
        {"FirstFrame/large/medium", "first frame " + large + ", medium in memory", 1.0},
        {"FirstFrame/large/disk", "first frame " + large + ", on disk", 1.0 / 3},
    };
    for (const FirstFrameRow& row : firsts) {
        if (!results.Has(row.key)) continue;
        const Spread t = results.TimeSpread(row.key);
        const double limit = row.share * FRAME_PERIOD_NS;
        const bool large640 = std::string(row.key) == "FirstFrame/large/disk";
        // The least the structure spends on it: the three files written
        // whole on the same disk, a three-byte write on the host's stream
        // for every pixel of the two BMPs, and the reconstruction.
        double least = 0;
        if (large640 && results.Has("FirstFrame/large/disk/whole")) {
            const std::string name = large;
            const double pixels =
                static_cast<double>(LARGE_FRAME_SIZE.width) * LARGE_FRAME_SIZE.height;
            // The stream's own cost: the same bytes written whole in memory
            // are taken off, since the files whole on the disk hold their
            // way to the file already.
            const std::string whole = "SaveLayer/" + name + "/smooth/limit";
            const double written = results.Has(whole) ? results.Time(whole)
                                                      : results.Time("Empty/" + name);
            const double perCall = (results.Time("Stream/" + name) - written) / pixels;
            least = results.Time("FirstFrame/large/disk/whole") + 5 * pixels * perCall +
                    results.Time("Reconstruct/" + name + "/smooth/writer");
        }
        const Verdict verdict = Judge(t, limit, false, least);
        table.Row(row.figure, FormatTime(t.median), "33.3 ms",
                  Format("%.0f%%", 100 * t.median / FRAME_PERIOD_NS),
                  Format("< %.0f%%", 100 * row.share), verdict,
                  FormatSpread("%.0f%%", t, 100 / FRAME_PERIOD_NS));
        if (large640 && verdict != Verdict::MET && least > 0)
            table.Row(row.figure + ": bound", FormatTime(least), "33.3 ms",
                      Format("%.0f%%", 100 * least / FRAME_PERIOD_NS));
        if (large640 && results.Has("FirstFrame/large/disk/whole"))
            table.Row("first frame " + large + ", files whole, disk",
                      FormatTime(results.Time("FirstFrame/large/disk/whole")), "33.3 ms",
                      Format("%.0f%%", 100 * results.Time("FirstFrame/large/disk/whole") /
                                           FRAME_PERIOD_NS));
    }
    const Spread tag = results.TimeSpread("TagLine");
    table.Row("tag-line frame, inside NotifyImage", FormatTime(tag.median), "33.3 ms",
              Format("%.3f%%", 100 * tag.median / FRAME_PERIOD_NS), "< 5 us",
              Judge(tag, TAG_LINE_TARGET_NS), FormatSpread("%.0f", tag) + " ns");

    // The object's allocations: all of the handler's C++ allocations but
    // those of the host's fopen, whose count per file was measured alone.
    const AllocationCount& f = b.firstFrame;
    const int64_t objectNews = f.news - FIRST_FRAME_FILES * b.perFile.news;
    const size_t imageBytes = 4 * static_cast<size_t>(rig::sensor::DEFAULT_FRAME_SIZE.width) *
                              rig::sensor::DEFAULT_FRAME_SIZE.height;
    bool sawImage = false;
    for (size_t s : f.newSizes) sawImage = sawImage || s == imageBytes;
    table.Row(
        "object's allocations, first frame", Format("%lld new", static_cast<long long>(objectNews)),
        sawImage ? Format("%zu B", imageBytes) : "not the image", "", "1",
        Met(objectNews == 1 && sawImage && f.mallocs == FIRST_FRAME_FILES * b.perFile.mallocs));
    table.Row(
        "object's allocations, tag-line frames",
        Format("%lld", static_cast<long long>(probe.allocations.news + probe.allocations.mallocs)),
        Format("%lld fr.", static_cast<long long>(probe.countedCalls)), "", "0",
        Met(probe.allocations.news == 0 && probe.allocations.mallocs == 0 &&
            probe.countedCalls == RSS_FRAMES));
    const AllocationCount& read = b.source.counted;
    table.Row("allocations reading a replayed frame",
              Format("%lld", static_cast<long long>(read.news + read.mallocs)),
              Format("%lld fr.", static_cast<long long>(HOST_COUNT_FRAMES)), "", "0",
              Met(read.news == 0 && read.mallocs == 0));
    table.Row("system's allocations, replayed frames",
              Format("%lld", static_cast<long long>(b.host.news + b.host.mallocs)),
              Format("%lld fr.", static_cast<long long>(HOST_COUNT_FRAMES)), "", "0",
              Met(b.host.news == 0 && b.host.mallocs == 0));

    AddReplayRows(table);
    AddSceneRows(table);
    const double before = results.Value("Host/replay:rss_before");
    const double after = results.Value("Host/replay:rss_after");
    // The camera's ring of buffers lives as long as the camera: those
    // regions are its own, not left over.
    const double regions = results.Value("Host/replay:regions");
    table.Row(
        Format("resident, %lld frames; regions %.0f", static_cast<long long>(RSS_FRAMES), regions),
        Format("%.1f MB", before / 1e6), Format("%.1f MB", after / 1e6),
        Format("%+.0f kB", (after - before) / 1e3), "flat",
        Met(after - before < 64e3 && regions <= rig::CAMERA_BUFFERS));
}

void FinishFrameBenchmarks() {
    FrameBench& b = Bench();
    if (!b.session) return;
    b.session->Stop();
    b.session->Destroy();
}

}  // namespace bench
