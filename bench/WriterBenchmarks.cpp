/*
 * Measures how long the three BMP writers take against the same work done plainly, through stb and
 * as one bulk write. RegisterWriterBenchmarks builds a Case for each size and picture, has Prepare
 * write and compare the files once, then registers the timed bodies repetition by repetition. The
 * bodies hold raw pointers into the cases, so the list behind Cases() has to outlive the run.
 * AddWriterRows comes after the run and finds the times again through the same Key and SizeKey
 * strings, so a key spelled differently on one side loses its row or reads as zero.
 */
#include "bench/WriterBenchmarks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFrame.h"
#include "bench/StbPeer.h"
#include "host/Medium.h"
#include "imagefile/BmpWriter.h"
#include "imagefile/ColourConversion.h"
#include "imagefile/HighResolution.h"
#include "intake/FbkBandView.h"
#include "tests/support/PlainWriters.h"

namespace bench {

namespace {

using testsupport::OpenFile;
using testsupport::OpenThroughGlibc;
using testsupport::OpenThroughHost;
using testsupport::PlainSaveChannels;
using testsupport::PlainSaveGrey;
using testsupport::PlainSaveLayer;
using testsupport::PlainYCrCbToRGB;

// The write limit: the finished file's bytes in one fopen, one fwrite, one
// fclose.
bool WriteWhole(const char* path, const std::string& bytes) {
    // Mode "w" empties the file left by the iteration before, so each iteration writes the full
    // length into an empty file.
    FILE* file = std::fopen(path, "w");
    if (file == nullptr) return false;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return true;
}

// Width and height in pixels of LAYER_H; the other pictures' pixel counts are derived from it in
// Pixels.
struct Size {
    int32_t width;
    int32_t height;
};
// Order and widths both matter. AddWriterRows probes index 0 to see whether a benchmark ran and
// takes index 1 as the middle size for the write limit and conversion rows;
// RegisterWriterBenchmarks matches cases to a size by width alone, so no two entries may share a
// width.
const Size SIZES[] = {{160, 120}, {640, 480}, {2560, 1920}};
const Picture PICTURES[] = {Picture::SMOOTH, Picture::NOISY};
// These names are key prefixes and are also compared as text in Target, Pixels, Files and Wanted.
// A further name would fall into the last branch of each, such as the SaveChannels pixel count,
// unless those are extended with it.
const char* const WRITERS[] = {"SaveLayer", "SaveGrey", "SaveChannels"};
// Files returns the same count as a literal, so the two have to change together.
const int CHANNEL_FILES = 8;
// Passed as the least running time of one repetition. It can be short because a figure is the
// median over many interleaved repetitions, not one long run.
const double MIN_SECONDS = 0.02;

// The writers' own names, the plain readings' and the write limit's, side
// by side on the medium.
const std::string LAYER_PATH = std::string(host::MEDIUM_DATA_DIR) + "LAYER_H.BMP";
const std::string GREY_PATH = std::string(host::MEDIUM_DATA_DIR) + "LAYER_HR.BMP";
// A base without digit or extension: the writer completes it for each bit, and ChannelName builds
// the same names to read the files back.
const std::string CHANNEL_BASE = std::string(host::MEDIUM_DATA_DIR) + "LAYER_C";
const std::string PLAIN_LAYER_PATH = std::string(host::MEDIUM_DATA_DIR) + "PLAIN_H.BMP";
const std::string PLAIN_GREY_PATH = std::string(host::MEDIUM_DATA_DIR) + "PLAIN_HR.BMP";
const std::string PLAIN_CHANNEL_BASE = std::string(host::MEDIUM_DATA_DIR) + "PLAIN_C";
const std::string GLIBC_LAYER_PATH = std::string(host::MEDIUM_DATA_DIR) + "GLIBC_H.BMP";
const std::string GLIBC_GREY_PATH = std::string(host::MEDIUM_DATA_DIR) + "GLIBC_HR.BMP";
const std::string GLIBC_CHANNEL_BASE = std::string(host::MEDIUM_DATA_DIR) + "GLIBC_C";
const std::string STB_LAYER_PATH = std::string(host::MEDIUM_DATA_DIR) + "STB_H.BMP";
const std::string LIMIT_LAYER_PATH = std::string(host::MEDIUM_DATA_DIR) + "LIMIT_H.BMP";
const std::string LIMIT_GREY_PATH = std::string(host::MEDIUM_DATA_DIR) + "LIMIT_HR.BMP";
const std::string LIMIT_CHANNEL_BASE = std::string(host::MEDIUM_DATA_DIR) + "LIMIT_C";
// Target of the header-only file whose cost is taken off the other figures.
const std::string EMPTY_PATH = std::string(host::MEDIUM_DATA_DIR) + "EMPTY.BMP";
// Shared by the three stream benchmarks, which run one after another and each start by emptying
// it.
const std::string STREAM_PATH = std::string(host::MEDIUM_DATA_DIR) + "STREAM.BIN";

// One size and picture: the frame, its reconstructed luminance and the
// finished files' bytes.
struct Case {
    // Has to equal the dimensions of LAYER_H's bands: the stbwrite benchmark passes this size
    // along with `rgb`, whose length comes from the band.
    Size size;
    Picture picture;
    std::unique_ptr<BenchFrame> frame;
    // Set by ReconstructHighResolution in Prepare and read by the timed bodies through a Case
    // pointer, so it must stay valid until the last benchmark has run.
    uint8_t* grey = nullptr;
    int32_t greyWidth = 0;
    int32_t greyHeight = 0;
    // Read back from the writers' own output in Prepare. They are the reference for the
    // comparisons and later the bytes the write limit writes again.
    std::string layerFile;
    std::string greyFile;
    std::string channelFiles[CHANNEL_FILES];
    // Destination of the memcpy benchmark. Its size, greyWidth times greyHeight, is also the
    // length copied.
    std::vector<uint8_t> copy;
    // LAYER_H converted by the object's conversion, row 0 first: stb's input.
    std::vector<uint8_t> rgb;
};

// The writers' targets against the plain writer on glibc's stream.
double Target(const char* writer) { return std::strcmp(writer, "SaveLayer") == 0 ? 0.70 : 0.80; }

// Where stb writes: a host path in the medium directory, so that its fopen
// gives it glibc's stream as any program gets it.
std::string StbPath() { return host::MediumPath(STB_LAYER_PATH.c_str()); }

// Holds pointers, not Case values, so that a Case keeps its address while the vector grows; the
// registered bodies have stored that address.
std::vector<std::unique_ptr<Case>>& Cases() {
    static std::vector<std::unique_ptr<Case>> cases;
    return cases;
}

// Returns an empty string both for a file that cannot be opened and for one without bytes. Same
// refuses an empty reference, so a missing file cannot pass for a match.
std::string ReadWhole(const std::string& path) {
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    std::fclose(file);
    return bytes;
}

// Bit 3 on a base ending in PLAIN_C gives a name ending in PLAIN_C3.BMP.
std::string ChannelName(const char* base, int bit) { return Format("%s%d.BMP", base, bit); }

// Joins the benchmark, size, picture and variant with slashes. RegisterCase and AddWriterRows both
// go through here, which is what lets the rows find the recorded times.
std::string Key(const char* what, Size size, Picture picture, const char* variant) {
    return Format("%s/%s/%s/%s", what, SizeName(size.width, size.height).c_str(),
                  PictureName(picture), variant);
}

// The key for benchmarks whose cost depends on the pixel count or on nothing, but not on the
// picture's content.
std::string SizeKey(const char* what, Size size) {
    return Format("%s/%s", what, SizeName(size.width, size.height).c_str());
}

// Pixels written by one call, the divisor of every ns/px figure. For 640x480, SaveLayer counts
// 307200, SaveGrey four times that, 1228800, for the reconstructed picture, and SaveChannels 8 x
// 320 x 240 = 614400 over its eight files.
int64_t Pixels(const char* writer, Size size) {
    const int64_t w = size.width, h = size.height;
    if (std::strcmp(writer, "SaveLayer") == 0) return w * h;
    if (std::strcmp(writer, "SaveGrey") == 0) return 4 * w * h;
    return CHANNEL_FILES * (w / 2) * (h / 2);
}

// How many file creations one call contains, and so how many times the Empty figure is subtracted
// from its time.
int Files(const char* writer) { return std::strcmp(writer, "SaveChannels") == 0 ? 8 : 1; }

// `a` is the reference and must not be empty: two failed reads would otherwise compare equal and
// hide that nothing was written.
bool Same(const std::string& a, const std::string& b, const std::string& what) {
    if (!a.empty() && a == b) return true;
    std::fprintf(stderr, "vedrolux-bench: %s: the plain reading wrote other bytes (%zu, %zu)\n",
                 what.c_str(), a.size(), b.size());
    return false;
}

// What a user of stb does instead of SaveLayer: the layer converted by the
// same exact conversion into a buffer (row 0 first), given to stb.
bool StbSaveLayer(const char* path, const OFbkImageVectorData* block, std::vector<uint8_t>* rgb) {
    // Each band is indexed with its own row step, width plus skip, because the samples of a row
    // are followed by `skip` samples that are not part of the picture.
    const FbkBandView y = BandView(block, LAYER_H, BAND_Y);
    const FbkBandView cr = BandView(block, LAYER_H, BAND_CR);
    const FbkBandView cb = BandView(block, LAYER_H, BAND_CB);
    // From the second call on the size is unchanged, so the timed iterations reuse the buffer
    // instead of allocating it.
    rgb->resize(3 * static_cast<size_t>(y.width) * y.height);
    uint8_t* out = rgb->data();
    for (int32_t row = 0; row < y.height; ++row) {
        // `out` runs on across row ends: the buffer has no padding between rows, which is the
        // layout StbSaveBmp is given.
        for (int32_t x = 0; x < y.width; ++x, out += 3) {
            colourconversion::YCrCbToRGB(y.pointer[row * (y.width + y.skip) + x],
                                         cr.pointer[row * (cr.width + cr.skip) + x],
                                         cb.pointer[row * (cb.width + cb.skip) + x], out[0],
                                         out[1], out[2]);
        }
    }
    return StbSaveBmp(path, y.width, y.height, rgb->data());
}

// Runs each writer and its plain reading once, keeps the files and compares them.
bool Prepare(Case& c) {
    // Nothing may be registered for a case before this has succeeded. It fills the picture,
    // buffers and file bytes that the timed bodies read, and shows that the compared writers
    // produce identical files, without which a ratio of their times would mean nothing.
    BmpWriter writer;
    const OFbkImageVectorData* block = c.frame->Block();
    const std::string name =
        SizeName(c.size.width, c.size.height) + " " + PictureName(c.picture) + " ";
    // Comes first because each SaveGrey call below takes the reconstructed picture as input.
    if (!ReconstructHighResolution(block, LAYER_H, &c.grey, &c.greyWidth, &c.greyHeight)) {
        std::fprintf(stderr, "vedrolux-bench: %sno reconstruction\n", name.c_str());
        return false;
    }
    // Filling with zeros also touches the whole buffer here, so the first timed memcpy does not
    // pay for fresh memory pages.
    c.copy.assign(static_cast<size_t>(c.greyWidth) * c.greyHeight, 0);
    // The chain stops at the first writer that fails, leaving later files unwritten; that is why
    // nothing is read back until `ok` has been checked.
    bool ok = writer.SaveLayer(LAYER_PATH.c_str(), block, LAYER_H) &&
              writer.SaveGrey(GREY_PATH.c_str(), c.grey, c.greyWidth, c.greyHeight, 0) &&
              writer.SaveChannels(CHANNEL_BASE.c_str(), block) &&
              PlainSaveLayer(PLAIN_LAYER_PATH.c_str(), block, LAYER_H) &&
              PlainSaveGrey(PLAIN_GREY_PATH.c_str(), c.grey, c.greyWidth, c.greyHeight, 0) &&
              PlainSaveChannels(PLAIN_CHANNEL_BASE.c_str(), block) &&
              PlainSaveLayer(GLIBC_LAYER_PATH.c_str(), block, LAYER_H, OpenThroughGlibc) &&
              PlainSaveGrey(GLIBC_GREY_PATH.c_str(), c.grey, c.greyWidth, c.greyHeight, 0,
                            OpenThroughGlibc) &&
              PlainSaveChannels(GLIBC_CHANNEL_BASE.c_str(), block, OpenThroughGlibc);
    if (!ok) {
        std::fprintf(stderr, "vedrolux-bench: %sa writer failed\n", name.c_str());
        return false;
    }
    c.layerFile = ReadWhole(LAYER_PATH.c_str());
    c.greyFile = ReadWhole(GREY_PATH.c_str());
    ok = Same(c.layerFile, ReadWhole(PLAIN_LAYER_PATH.c_str()), name + "SaveLayer") &&
         Same(c.layerFile, ReadWhole(GLIBC_LAYER_PATH.c_str()), name + "SaveLayer on glibc") &&
         Same(c.greyFile, ReadWhole(PLAIN_GREY_PATH.c_str()), name + "SaveGrey") &&
         Same(c.greyFile, ReadWhole(GLIBC_GREY_PATH.c_str()), name + "SaveGrey on glibc");
    // The loop ends at the first mismatch and leaves the remaining channel bytes empty. That does
    // no harm, as Prepare then returns false and the case is not registered.
    for (int bit = 0; bit < CHANNEL_FILES && ok; ++bit) {
        c.channelFiles[bit] = ReadWhole(ChannelName(CHANNEL_BASE.c_str(), bit));
        ok = Same(c.channelFiles[bit], ReadWhole(ChannelName(PLAIN_CHANNEL_BASE.c_str(), bit)),
                  name + "SaveChannels") &&
             Same(c.channelFiles[bit], ReadWhole(ChannelName(GLIBC_CHANNEL_BASE.c_str(), bit)),
                  name + "SaveChannels on glibc");
    }
    // Without stb the case is complete here. With it, the call below also fills `c.rgb`, which the
    // stbwrite benchmark uses without converting, so that benchmark works even when a filter
    // leaves out the stb one.
    if (!ok || !HaveStb()) return ok;
    // stb's pixels are the layer's pixels: its headers differ (no image size,
    // no resolution), the rows do not.
    if (!StbSaveLayer(StbPath().c_str(), block, &c.rgb)) {
        std::fprintf(stderr, "vedrolux-bench: %sstb could not write %s\n", name.c_str(),
                     StbPath().c_str());
        return false;
    }
    // A 24-bit BMP of this kind starts with 14 bytes of file header and 40 of picture header, so
    // cutting 54 leaves the rows. An stb file shorter than that is replaced by an empty string,
    // which Same reports as a mismatch, because substr beyond the end would throw.
    const std::string stb = ReadWhole(StbPath());
    return Same(c.layerFile.substr(54), stb.size() < 54 ? std::string() : stb.substr(54),
                name + "stb's pixels");
}

// Times the whole of `f`, including opening and closing the file where `f` does so. `f` returns
// false to report a failure.
template <typename F>
void Repeat(benchmark::State& state, F f) {
    for (auto _ : state) {
        if (!f()) {
            // SkipWithError does not leave a range-for loop by itself, so the return has to follow
            // it.
            state.SkipWithError("the file could not be written");
            return;
        }
    }
}

// Whether a benchmark of `what`'s `variant` is one RegisterCase is asked for:
// the writer itself, or its peers.
bool Wanted(const char* what, const char* variant, const char* which, bool own) {
    // With `own` set only the variant "writer" passes, with `own` clear only the others. For
    // example, "plain" with `own` false compares false == false and is wanted; "writer" with `own`
    // false is not.
    return std::strcmp(what, which) == 0 && (std::strcmp(variant, "writer") == 0) == own;
}

// Registers the writer `which` on the case (`own`), or its peers (plain on either
// stream, stb, write limit).
void RegisterCase(Case& c, const char* which, bool own) {
    // The bodies registered here run long after this function has returned, so they capture
    // `block` and `p` by value. `p` points to a Case owned by Cases().
    Results& results = Results::Instance();
    const OFbkImageVectorData* block = c.frame->Block();
    Case* p = &c;
    // SaveLayer
    if (Wanted("SaveLayer", "writer", which, own))
        results.Register(
            Key("SaveLayer", c.size, c.picture, "writer"),
            [block](benchmark::State& state) {
                // Built once per run, outside the timed loop, so construction is not part of the
                // time and the same object serves all iterations.
                BmpWriter writer;
                Repeat(state, [&] { return writer.SaveLayer(LAYER_PATH.c_str(), block, LAYER_H); });
            },
            MIN_SECONDS);
    // The plain writer on its default stream. It appears only in the host / glibc row; the targets
    // are judged against the glibc variant below.
    if (Wanted("SaveLayer", "plain", which, own))
        results.Register(
            Key("SaveLayer", c.size, c.picture, "plain"),
            [block](benchmark::State& state) {
                Repeat(state,
                       [&] { return PlainSaveLayer(PLAIN_LAYER_PATH.c_str(), block, LAYER_H); });
            },
            MIN_SECONDS);
    // The same plain code with glibc's stream passed in: the denominator of the writers' targets.
    if (Wanted("SaveLayer", "glibc", which, own))
        results.Register(
            Key("SaveLayer", c.size, c.picture, "glibc"),
            [block](benchmark::State& state) {
                Repeat(state, [&] {
                    return PlainSaveLayer(GLIBC_LAYER_PATH.c_str(), block, LAYER_H,
                                          OpenThroughGlibc);
                });
            },
            MIN_SECONDS);
    if (HaveStb()) {
        // The peer: conversion into the buffer and stb's write, timed together.
        if (Wanted("SaveLayer", "stb", which, own))
            results.Register(
                Key("SaveLayer", c.size, c.picture, "stb"),
                [p, block](benchmark::State& state) {
                    // Built before the loop so that forming the path is not timed.
                    const std::string path = StbPath();
                    Repeat(state, [&] { return StbSaveLayer(path.c_str(), block, &p->rgb); });
                },
                MIN_SECONDS);
        // stb's write alone, given the converted picture.
        if (Wanted("SaveLayer", "stbwrite", which, own))
            results.Register(
                Key("SaveLayer", c.size, c.picture, "stbwrite"),
                [p](benchmark::State& state) {
                    const std::string path = StbPath();
                    // Reads the picture left in `rgb` by Prepare or by an stb run; both convert
                    // the same layer, so the order of the two benchmarks does not matter.
                    Repeat(state, [&] {
                        return StbSaveBmp(path.c_str(), p->size.width, p->size.height,
                                          p->rgb.data());
                    });
                },
                MIN_SECONDS);
    }
    // Writes the bytes the writer itself produced, so the two differ in how the bytes are made and
    // handed over, not in what reaches the file.
    if (Wanted("SaveLayer", "limit", which, own))
        results.Register(
            Key("SaveLayer", c.size, c.picture, "limit"),
            [p](benchmark::State& state) {
                Repeat(state, [&] { return WriteWhole(LIMIT_LAYER_PATH.c_str(), p->layerFile); });
            },
            MIN_SECONDS);
    // SaveGrey
    if (Wanted("SaveGrey", "writer", which, own))
        results.Register(
            Key("SaveGrey", c.size, c.picture, "writer"),
            [p](benchmark::State& state) {
                // The input is already reconstructed, so this times the writing alone;
                // RegisterReconstruction times the other half.
                BmpWriter writer;
                Repeat(state, [&] {
                    return writer.SaveGrey(GREY_PATH.c_str(), p->grey, p->greyWidth, p->greyHeight,
                                           0);
                });
            },
            MIN_SECONDS);
    if (Wanted("SaveGrey", "plain", which, own))
        results.Register(
            Key("SaveGrey", c.size, c.picture, "plain"),
            [p](benchmark::State& state) {
                Repeat(state, [&] {
                    return PlainSaveGrey(PLAIN_GREY_PATH.c_str(), p->grey, p->greyWidth,
                                         p->greyHeight, 0);
                });
            },
            MIN_SECONDS);
    if (Wanted("SaveGrey", "glibc", which, own))
        results.Register(
            Key("SaveGrey", c.size, c.picture, "glibc"),
            [p](benchmark::State& state) {
                Repeat(state, [&] {
                    return PlainSaveGrey(GLIBC_GREY_PATH.c_str(), p->grey, p->greyWidth,
                                         p->greyHeight, 0, OpenThroughGlibc);
                });
            },
            MIN_SECONDS);
    if (Wanted("SaveGrey", "limit", which, own))
        results.Register(
            Key("SaveGrey", c.size, c.picture, "limit"),
            [p](benchmark::State& state) {
                Repeat(state, [&] { return WriteWhole(LIMIT_GREY_PATH.c_str(), p->greyFile); });
            },
            MIN_SECONDS);
    // SaveChannels
    if (Wanted("SaveChannels", "writer", which, own))
        results.Register(
            Key("SaveChannels", c.size, c.picture, "writer"),
            [block](benchmark::State& state) {
                BmpWriter writer;
                // One iteration writes all eight files, which is why Files and Pixels count eight
                // for this writer.
                Repeat(state, [&] { return writer.SaveChannels(CHANNEL_BASE.c_str(), block); });
            },
            MIN_SECONDS);
    if (Wanted("SaveChannels", "plain", which, own))
        results.Register(
            Key("SaveChannels", c.size, c.picture, "plain"),
            [block](benchmark::State& state) {
                Repeat(state, [&] { return PlainSaveChannels(PLAIN_CHANNEL_BASE.c_str(), block); });
            },
            MIN_SECONDS);
    if (Wanted("SaveChannels", "glibc", which, own))
        results.Register(
            Key("SaveChannels", c.size, c.picture, "glibc"),
            [block](benchmark::State& state) {
                Repeat(state, [&] {
                    return PlainSaveChannels(GLIBC_CHANNEL_BASE.c_str(), block, OpenThroughGlibc);
                });
            },
            MIN_SECONDS);
    if (Wanted("SaveChannels", "limit", which, own))
        results.Register(
            Key("SaveChannels", c.size, c.picture, "limit"),
            [p](benchmark::State& state) {
                // Eight files per iteration, as the writer makes, so that both sides of the ratio
                // contain the same number of file creations. Forming the names is inside the timed
                // part.
                Repeat(state, [&] {
                    for (int bit = 0; bit < CHANNEL_FILES; ++bit) {
                        const std::string name = ChannelName(LIMIT_CHANNEL_BASE.c_str(), bit);
                        if (!WriteWhole(name.c_str(), p->channelFiles[bit])) return false;
                    }
                    return true;
                });
            },
            MIN_SECONDS);
}

// The conversion alone over LAYER_H, in the writers' form and plainly.
template <typename Convert>
void ConvertLayer(benchmark::State& state, const OFbkImageVectorData* block, Convert convert) {
    // Runs `convert` over the whole layer without storing a picture, so the time is that of the
    // loads and the conversion. Both forms go through this loop, so their ratio reflects the
    // conversion.
    const FbkBandView y = BandView(block, LAYER_H, BAND_Y);
    const FbkBandView cr = BandView(block, LAYER_H, BAND_CR);
    const FbkBandView cb = BandView(block, LAYER_H, BAND_CB);
    // One row step serves all three bands, so Y, Cr and Cb of the layer must agree in width and
    // skip. The cast keeps the index arithmetic in pointer width.
    const ptrdiff_t stride = static_cast<ptrdiff_t>(y.width) + y.skip;
    for (auto _ : state) {
        // May wrap, which is harmless for an unsigned value nobody reads: a pixel adds at most 255
        // x 9 = 2295, and 2560 x 1920 pixels of that exceed 32 bits.
        uint32_t sum = 0;
        for (int32_t row = 0; row < y.height; ++row) {
            for (int32_t x = 0; x < y.width; ++x) {
                uint8_t r, g, b;
                convert(y.pointer[row * stride + x], cr.pointer[row * stride + x],
                        cb.pointer[row * stride + x], r, g, b);
                // All three results enter the sum, so the compiler cannot drop the work for any of
                // them.
                sum += r + 3u * g + 5u * b;
            }
        }
        // Makes the sum count as used; without it the loops could be removed altogether.
        benchmark::DoNotOptimize(sum);
    }
}

void RegisterConversion(Case& c) {
    const OFbkImageVectorData* block = c.frame->Block();
    Results::Instance().Register(
        Key("Convert", c.size, c.picture, "writer"),
        [block](benchmark::State& state) {
            ConvertLayer(state, block, colourconversion::YCrCbToRGB);
        },
        MIN_SECONDS);
    // The plain form is filed under "baseline" here, not "plain" as for the writers; AddWriterRows
    // looks for that name.
    Results::Instance().Register(
        Key("Convert", c.size, c.picture, "baseline"),
        [block](benchmark::State& state) { ConvertLayer(state, block, PlainYCrCbToRGB); },
        MIN_SECONDS);
}

void RegisterReconstruction(Case& c) {
    const OFbkImageVectorData* block = c.frame->Block();
    Case* p = &c;
    Results::Instance().Register(
        Key("Reconstruct", c.size, c.picture, "writer"),
        [block](benchmark::State& state) {
            for (auto _ : state) {
                // Reset for each iteration and freed at its end, so memory does not grow with the
                // iteration count. Allocation and release are part of the measured time.
                uint8_t* image = nullptr;
                int32_t w = 0, h = 0;
                ReconstructHighResolution(block, LAYER_H, &image, &w, &h);
                benchmark::DoNotOptimize(image);
                FreeHighResolution(image);
            }
        },
        MIN_SECONDS);
    Results::Instance().Register(
        Key("Reconstruct", c.size, c.picture, "memcpy"),
        [p](benchmark::State& state) {
            for (auto _ : state) {
                // Copies as many bytes as the reconstruction produces, a yardstick for merely
                // moving its output. ClobberMemory keeps the copy from being discarded as unread.
                std::memcpy(p->copy.data(), p->grey, p->copy.size());
                benchmark::ClobberMemory();
            }
        },
        MIN_SECONDS);
}

// The stream's own cost per pixel: one three-byte fwrite, nothing else, on
// the host's stream or on glibc's.
void RegisterStream(Size size, const char* what, OpenFile open) {
    // One call per pixel of LAYER_H: 19200 at 160x120.
    const int64_t calls = static_cast<int64_t>(size.width) * size.height;
    Results::Instance().Register(
        SizeKey(what, size),
        [calls, open](benchmark::State& state) {
            const uint8_t bgr[3] = {1, 2, 3};
            Repeat(state, [&] {
                // `open` picks the stream, so the same loop measures either one. A null file
                // returns false and Repeat marks the run as failed.
                FILE* file = open(STREAM_PATH.c_str(), "w");
                if (file == nullptr) return false;
                for (int64_t i = 0; i < calls; ++i) std::fwrite(bgr, 1, 3, file);
                std::fclose(file);
                return true;
            });
        },
        MIN_SECONDS);
}

// The same bytes as three single-byte writes on glibc's stream: glibc's
// fwrite locks the stream on every call, its fputc not in a process of one
// thread.
void RegisterByteStream(Size size) {
    const int64_t calls = static_cast<int64_t>(size.width) * size.height;
    Results::Instance().Register(
        SizeKey("ByteStream", size),
        [calls](benchmark::State& state) {
            Repeat(state, [&] {
                FILE* file = OpenThroughGlibc(STREAM_PATH.c_str(), "w");
                if (file == nullptr) return false;
                for (int64_t i = 0; i < calls; ++i) {
                    // The same three bytes a pixel as in RegisterStream, but 3 x 307200 = 921600
                    // calls at 640x480.
                    std::fputc(1, file);
                    std::fputc(2, file);
                    std::fputc(3, file);
                }
                std::fclose(file);
                return true;
            });
        },
        MIN_SECONDS);
}

// Opening, the 54 header bytes and closing: what every file costs.
void RegisterEmpty(Size size) {
    // The body does not depend on `size`; registering it once per size gives each size its own
    // Empty times, which perPixel and perCall subtract under that key.
    Results::Instance().Register(
        SizeKey("Empty", size),
        [](benchmark::State& state) {
            BmpWriter writer;
            // A null picture of 0 x 0 has no rows to read, which leaves just the headers to write.
            Repeat(state, [&] { return writer.SaveGrey(EMPTY_PATH.c_str(), nullptr, 0, 0, 0); });
        },
        MIN_SECONDS);
}

}  // namespace

// Prepares every case before registering anything, so a writer that fails or differs stops the
// bench before a single time is taken. Returns false at the first such case.
bool RegisterWriterBenchmarks(int repetitions) {
    for (const Size& size : SIZES) {
        for (Picture picture : PICTURES) {
            std::unique_ptr<Case> c(new Case);
            c->size = size;
            c->picture = picture;
            c->frame.reset(new BenchFrame(size.width, size.height, picture));
            // Each case overwrites the files of the one before on the medium; the bytes needed
            // later have been copied into the Case.
            if (!Prepare(*c)) return false;
            // Moves the owning pointer and not the Case, so addresses taken by the registered
            // bodies stay good.
            Cases().push_back(std::move(c));
        }
    }
    // Every size in each repetition: a figure across sizes compares runs of
    // one repetition.
    for (int rep = 0; rep < repetitions; ++rep) {
        for (const Size& size : SIZES) RegisterEmpty(size);
        // A writer at every size and picture back to back, then its peers:
        // noisy beside smooth, one size beside the next, each peer a few
        // runs from the writer.
        for (const char* writer : WRITERS) {
            for (auto& c : Cases()) RegisterCase(*c, writer, true);
            for (auto& c : Cases()) RegisterCase(*c, writer, false);
        }
        for (const Size& size : SIZES) {
            RegisterStream(size, "Stream", OpenThroughHost);
            RegisterStream(size, "GlibcStream", OpenThroughGlibc);
            RegisterByteStream(size);
            for (auto& c : Cases()) {
                // Picks this size's two pictures by width, which suffices as long as the widths in
                // SIZES differ.
                if (c->size.width != size.width) continue;
                RegisterConversion(*c);
                RegisterReconstruction(*c);
            }
        }
    }
    return true;
}

// Turns the recorded times into rows. Printed ns/px figures have file creation taken off, while
// the ratios against peers come from RatioSpread on whole times, so dividing the two printed
// figures need not give exactly the printed ratio.
void AddWriterRows(Table& table) {
    Results& results = Results::Instance();
    // A run filtered to other benchmarks has no rows here.
    if (!results.Has(SizeKey("Empty", SIZES[0])) || !results.Has(SizeKey("Stream", SIZES[0])))
        return;
    // Nanoseconds per pixel with the cost of creating the files taken off.
    auto perPixel = [&](const char* writer, Size size, const std::string& key) {
        // For SaveChannels eight Empty times are subtracted, for the others one. Small pictures
        // would otherwise look dear per pixel merely because the file's creation is spread over
        // few pixels.
        return (results.Time(key) - Files(writer) * results.Time(SizeKey("Empty", size))) /
               Pixels(writer, size);
    };
    // The same in one repetition.
    auto perPixelIn = [&](const char* writer, Size size, const std::string& key, size_t rep) {
        const std::vector<double> times = results.Times(key);
        const std::vector<double> empty = results.Times(SizeKey("Empty", size));
        // A repetition that one of the two keys lacks yields 0, which ratioIn leaves out when it
        // is the divisor.
        if (rep >= times.size() || rep >= empty.size()) return 0.0;
        return (times[rep] - Files(writer) * empty[rep]) / Pixels(writer, size);
    };
    // One three-byte write on the host's stream, the file's creation taken
    // off: the least a writer of one write per pixel can spend on a pixel.
    auto perCall = [&](const char* what, Size size) {
        // Divides by LAYER_H's pixels, the number of calls the stream benchmarks make.
        return (results.Time(SizeKey(what, size)) - results.Time(SizeKey("Empty", size))) /
               (static_cast<double>(size.width) * size.height);
    };
    const Size middle = SIZES[1];
    const double middlePixels = static_cast<double>(middle.width) * middle.height;
    for (const char* writer : WRITERS) {
        // Skips a writer that a filter left out, whose times would all read as 0.
        if (!results.Has(Key(writer, SIZES[0], Picture::SMOOTH, "writer"))) continue;
        std::vector<double> worstNoisy;
        for (const Size& size : SIZES) {
            const std::string sizeName = SizeName(size.width, size.height);
            for (Picture picture : PICTURES) {
                const std::string own = Key(writer, size, picture, "writer");
                const std::string glibc = Key(writer, size, picture, "glibc");
                const double mine = perPixel(writer, size, own);
                const double plain = perPixel(writer, size, glibc);
                // The least ratio a writer of one write per pixel can reach. If that write costs 3
                // ns and the plain writer 4 ns a pixel, the bound is 0.75; a SaveLayer miss of its
                // 0.70 target is then BOUND rather than NOT_MET.
                const double bound = perCall("Stream", size) / plain;
                // Paired by repetition: the load of the machine at that moment affects both sides
                // and largely cancels.
                const Spread ratio = results.RatioSpread(own, glibc);
                const Verdict verdict = Judge(ratio, Target(writer), false, bound);
                const std::string name =
                    Format("%s %s %s", writer, sizeName.c_str(), PictureName(picture));
                table.Row(name + " / plain", PerPixel(mine), PerPixel(plain),
                          Format("%.2f", ratio.median), Format("<= %.2f", Target(writer)), verdict,
                          FormatSpread("%.2f", ratio));
                // Shows the figures behind the verdict. The row has no target and no verdict of
                // its own.
                if (verdict != Verdict::MET)
                    table.Row(name + ": bound", PerPixel(perCall("Stream", size)),
                              PerPixel(plain), Format("%.2f", bound), "");
                // The remaining rows of this loop are for SaveLayer alone, the one writer with an
                // stb peer.
                if (std::strcmp(writer, "SaveLayer") != 0 || !HaveStb()) continue;
                // The peer: stb given the layer converted into a buffer, both
                // timed. A writer of one write a pixel spends at least that
                // write on a pixel.
                const std::string stb = Key(writer, size, picture, "stb");
                const std::string stbWrite = Key(writer, size, picture, "stbwrite");
                // Compares complete jobs: both sides start from the layer's bands and end with a
                // closed file.
                const Spread toStb = results.RatioSpread(own, stb);
                const double stbPixel = perPixel(writer, size, stb);
                const double least = perCall("Stream", size);
                const double stbBound = least / stbPixel;
                const Verdict stbVerdict = Judge(toStb, 1.0, false, stbBound);
                table.Row(name + " / stb", PerPixel(mine), PerPixel(stbPixel),
                          Format("%.2f", toStb.median), "< 1.00", stbVerdict,
                          FormatSpread("%.2f", toStb));
                if (stbVerdict != Verdict::MET)
                    table.Row(name + ": bound, stb", PerPixel(least), PerPixel(stbPixel),
                              Format("%.2f", stbBound), "");
                // stb's write alone, given the picture converted: the writer
                // converts and writes in less. Out of reach only where one
                // write a pixel alone is slower than stb's whole write.
                const Spread toWrite = results.RatioSpread(own, stbWrite);
                const double stbWritePixel = perPixel(writer, size, stbWrite);
                // Exceeds 1 when one small write per pixel already costs more than stb's entire
                // write, in which case the target cannot be reached by such a writer.
                const double writeBound = least / stbWritePixel;
                const Verdict writeVerdict = Judge(toWrite, 1.0, false, writeBound);
                table.Row(name + " / stb's write", PerPixel(mine), PerPixel(stbWritePixel),
                          Format("%.2f", toWrite.median), "< 1.00", writeVerdict,
                          FormatSpread("%.2f", toWrite));
                if (writeVerdict != Verdict::MET)
                    table.Row(name + ": bound, stb's write", PerPixel(least),
                              PerPixel(stbWritePixel), Format("%.2f", writeBound), "");
            }
        }
        // Noisy over smooth at each size, and one size over another for
        // each picture: each a ratio of two runs of one repetition, its
        // median over the repetitions; the row gives the worst of those
        // medians. The worst is taken of the medians, not in each
        // repetition: the most and least of six runs of one repetition are
        // whichever two runs the machine held back or let be, and read high
        // whenever it is loaded.
        const size_t reps = results.Times(Key(writer, SIZES[0], Picture::SMOOTH, "writer")).size();
        // Ratio of size `a` with picture `pa` to size `b` with picture `pb`, taken within each
        // repetition and then summarised.
        auto ratioIn = [&](Size a, Picture pa, Size b, Picture pb) {
            std::vector<double> ratios;
            for (size_t rep = 0; rep < reps; ++rep) {
                // Zero or less when the repetition is absent or file creation measured longer than
                // the run itself; such a repetition is dropped instead of giving a meaningless
                // ratio.
                const double over = perPixelIn(writer, b, Key(writer, b, pb, "writer"), rep);
                if (over > 0)
                    ratios.push_back(perPixelIn(writer, a, Key(writer, a, pa, "writer"), rep) /
                                     over);
            }
            return SpreadOf(ratios);
        };
        // Starts at a median of 0, so the first positive ratio replaces it. The whole Spread is
        // kept, so the printed range belongs to the size whose median is shown.
        Spread noisySpread;
        for (const Size& size : SIZES) {
            const Spread r = ratioIn(size, Picture::NOISY, size, Picture::SMOOTH);
            if (r.median > noisySpread.median) noisySpread = r;
        }
        // The flatness of a pair of sizes is the slower over the faster; the
        // row shows their ns/px from the same repetitions.
        auto perPixelMedian = [&](Size size, Picture picture) {
            std::vector<double> figures;
            for (size_t rep = 0; rep < reps; ++rep)
                figures.push_back(perPixelIn(writer, size, Key(writer, size, picture, "writer"), rep));
            return SpreadOf(figures).median;
        };
        Spread flatSpread;
        double hi = 0, lo = 0;
        for (Picture picture : PICTURES) {
            for (size_t i = 0; i < std::size(SIZES); ++i) {
                // Starting at i + 1 takes each pair of sizes once: three pairs for a picture.
                for (size_t j = i + 1; j < std::size(SIZES); ++j) {
                    Size slow = SIZES[i], fast = SIZES[j];
                    Spread r = ratioIn(slow, picture, fast, picture);
                    // A median under 1 means the guess of which size is slower was wrong: 0.80
                    // becomes about 1.25 with the sizes swapped. The ratio is computed anew rather
                    // than inverted, which would also exchange the ends of its range.
                    if (r.median < 1) {
                        std::swap(slow, fast);
                        r = ratioIn(slow, picture, fast, picture);
                    }
                    // `hi` and `lo` are updated together with `flatSpread`, so the three describe
                    // the same pair and picture.
                    if (r.median <= flatSpread.median) continue;
                    flatSpread = r;
                    hi = perPixelMedian(slow, picture);
                    lo = perPixelMedian(fast, picture);
                }
            }
        }
        // No bound is passed, so it stays 0 and a miss of this target cannot be excused as BOUND.
        table.Row(Format("%s noisy / smooth, worst size", writer), "", "",
                  Format("%.2f", noisySpread.median), "<= 1.20", Judge(noisySpread, 1.20),
                  FormatSpread("%.2f", noisySpread));
        table.Row(Format("%s ns/px, most / least size", writer), PerPixel(hi), PerPixel(lo),
                  Format("%.2f", flatSpread.median), "<= 1.20", Judge(flatSpread, 1.20),
                  FormatSpread("%.2f", flatSpread));
        const std::string own = Key(writer, middle, Picture::SMOOTH, "writer");
        const std::string limit = Key(writer, middle, Picture::SMOOTH, "limit");
        const Spread toLimit = results.RatioSpread(own, limit);
        const std::string name =
            Format("%s %s / write limit", writer, SizeName(middle.width, middle.height).c_str());
        // The other two writers show their distance from the write limit without a target, so they
        // are done here.
        if (std::strcmp(writer, "SaveLayer") != 0) {
            table.Row(name, FormatTime(results.Time(own)), FormatTime(results.Time(limit)),
                      Format("%.1f", toLimit.median), "", Verdict::NONE,
                      FormatSpread("%.1f", toLimit));
            continue;
        }
        // The least SaveLayer's structure can spend: a write for every pixel
        // into a file opened and closed for them. Its bytes reach the file
        // through the stream's buffer as the writer's do, so the write limit
        // is inside it already.
        const double leastTime = results.Time(SizeKey("Stream", middle));
        const double limitBound = leastTime / results.Time(limit);
        // If the stream alone takes 1.5 ms and the limit 0.3 ms, the bound is 5.0, above 4.0, so a
        // miss is BOUND.
        const Verdict verdict = Judge(toLimit, 4.0, false, limitBound);
        table.Row(name, FormatTime(results.Time(own)), FormatTime(results.Time(limit)),
                  Format("%.1f", toLimit.median), "<= 4.0", verdict, FormatSpread("%.1f", toLimit));
        if (verdict != Verdict::MET)
            table.Row(name + ": bound", FormatTime(leastTime), FormatTime(results.Time(limit)),
                      Format("%.1f", limitBound), "");
    }
    // A build without stb gets a row marked as not met, so the absent comparison shows in the
    // verdict instead of dropping out unnoticed.
    if (!HaveStb())
        table.Row("SaveLayer / stb: no stb_image_write.h", "", "", "", "", Verdict::NOT_MET);
    for (const Size& size : SIZES) {
        const std::string sizeName = SizeName(size.width, size.height);
        if (!results.Has(SizeKey("GlibcStream", size))) continue;
        const double host = perCall("Stream", size);
        const double glibc = perCall("GlibcStream", size);
        const double bytes = perCall("ByteStream", size);
        // Above 1 means a small write costs more on the host's stream than on glibc's.
        table.Row(Format("fwrite 3 B %s: host / glibc", sizeName.c_str()),
                  Format("%.1f ns", host), Format("%.1f ns", glibc), Format("%.2f", host / glibc));
        // Above 1 means three fputc calls are cheaper than one three-byte fwrite.
        table.Row(Format("glibc %s: fwrite 3 B / 3 x fputc", sizeName.c_str()),
                  Format("%.1f ns", glibc), Format("%.1f ns", bytes),
                  Format("%.2f", glibc / bytes));
        const std::string plain = Key("SaveLayer", size, Picture::SMOOTH, "plain");
        const std::string glibcPlain = Key("SaveLayer", size, Picture::SMOOTH, "glibc");
        // The same plain code on both sides, so the ratio shows what the stream contributes to a
        // complete writer.
        const Spread hostToGlibc = results.RatioSpread(plain, glibcPlain);
        table.Row(Format("plain SaveLayer %s, host / glibc", sizeName.c_str()),
                  PerPixel(perPixel("SaveLayer", size, plain)),
                  PerPixel(perPixel("SaveLayer", size, glibcPlain)),
                  Format("%.2f", hostToGlibc.median), "", Verdict::NONE,
                  FormatSpread("%.2f", hostToGlibc));
        table.Row(Format("file creation %s (54 bytes)", sizeName.c_str()),
                  FormatTime(results.Time(SizeKey("Empty", size))), "", "");
    }
    for (Picture picture : PICTURES) {
        const std::string own = Key("Convert", middle, picture, "writer");
        const std::string base = Key("Convert", middle, picture, "baseline");
        if (!results.Has(own)) continue;
        const Spread toBase = results.RatioSpread(own, base);
        // No file is involved here, so the time is divided by the pixels with nothing taken off.
        table.Row(Format("YCrCbToRGB %s %s / plain form",
                         SizeName(middle.width, middle.height).c_str(), PictureName(picture)),
                  Format("%.2f ns/px", results.Time(own) / middlePixels),
                  Format("%.2f ns/px", results.Time(base) / middlePixels),
                  Format("%.2f", toBase.median), "", Verdict::NONE, FormatSpread("%.2f", toBase));
    }
    for (const Size& size : SIZES) {
        const std::string own = Key("Reconstruct", size, Picture::SMOOTH, "writer");
        const std::string copy = Key("Reconstruct", size, Picture::SMOOTH, "memcpy");
        if (!results.Has(own)) continue;
        // How many times longer the reconstruction takes than copying a picture of its output's
        // size.
        const Spread toCopy = results.RatioSpread(own, copy);
        table.Row(Format("Reconstruct %s / memcpy of output",
                         SizeName(size.width, size.height).c_str()),
                  FormatTime(results.Time(own)), FormatTime(results.Time(copy)),
                  Format("%.1f", toCopy.median), "", Verdict::NONE, FormatSpread("%.1f", toCopy));
    }
}

}  // namespace bench
