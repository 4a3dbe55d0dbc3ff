/*
 * Carries out the commands on colour tables and scenes, turning parsed options into files,
 * standard output and an exit status. The helpers load inputs and check them, returning false with
 * a one-line reason; a command hands that reason to Fail and stops there. Learning reads the
 * table, checks the place for the channel, learns from the frames and writes the table last, so a
 * failure before that leaves the file as it was. Testing loads the table and the frames, measures
 * once, and uses the same channels and frames for the pictures, the JSON and the text. Showing and
 * source printing need a table with a channel in use, while scene drawing reads no table.
 */
#include "tools/cdt/Commands.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/Directory.h"
#include "files/WholeFile.h"
#include "pictures/PngWriter.h"
#include "rig/sensor/ColorTableFile.h"
#include "rig/sensor/FrameSynthesis.h"
#include "sources/Scene.h"
#include "tools/cdt/DetectionPicture.h"
#include "tools/cdt/Learn.h"
#include "tools/cdt/MarkedFrame.h"
#include "tools/cdt/Measure.h"
#include "tools/cdt/PictureFiles.h"
#include "tools/cdt/TableSource.h"
#include "tools/cdt/TableView.h"
#include "tools/common/Counted.h"
#include "tools/common/IgnoredOption.h"
#include "tools/common/StandardOutput.h"

namespace cdt {

namespace {

// Returns the status it is given, so a command can print its one line and leave in a single return
// statement.
int Fail(int status, const std::string& text) {
    std::fprintf(stderr, "vedrolux-cdt: %s\n", text.c_str());
    return status;
}

// The file name without its folder and extension.
std::string Stem(const std::string& path) {
    // Only the last dot counts as the extension's: "shots/ball.01.png" gives "ball.01".
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // A dot in first place starts a hidden file's name rather than an extension, so ".png" stays
    // ".png" instead of becoming empty.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Encodes the whole picture in memory before the file is touched, so a picture that cannot be
// encoded leaves whatever is at `path` alone.
bool WritePng(const std::string& path, const pictures::RgbPicture& picture, std::string* error) {
    std::vector<uint8_t> png;
    if (!pictures::EncodePng(picture.rgb.data(), picture.width, picture.height, 3, &png, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return files::WriteWholeFile(path, png.data(), png.size(), error);
}

// Every PICTURE MASK pair, or false with the first one's problem.
bool LoadFrames(const CdtOptions& options, std::vector<MarkedFrame>* frames, std::string* error) {
    // Operands are taken two at a time, and the bound i + 1 keeps the mask's index inside the
    // list: with five operands two pairs are loaded and the fifth is not read. No operands give
    // true and no frames. After a failure `frames` still holds the pairs before the bad one, so
    // callers must go by the result.
    for (size_t i = 0; i + 1 < options.operands.size(); i += 2) {
        MarkedFrame frame;
        if (!LoadMarkedFrame(options.operands[i], options.operands[i + 1], options.size, &frame,
                             error))
            return false;
        // Moved, because a frame owns a vector of samples for each band and one of marks.
        frames->push_back(std::move(frame));
    }
    return true;
}

// Options that do nothing for the inputs given, said as every tool says
// it: --size with nothing but frame blocks, which carry their own size;
// --fit without a picture, the only inputs fitted.
void NoteUnusedOptions(const CdtOptions& options) {
    if (options.quiet) return;
    // A raw dump clears `onlyBlocks` without setting `pictures`, because it uses a size but is not
    // fitted. For a.fbk m.png b.raw n.png with both options given, --size is used by b.raw and
    // gets no note, while --fit gets one.
    bool onlyBlocks = true, pictures = false;
    // Steps over the masks at the odd places; they are pictures themselves and would otherwise
    // make --fit look used.
    for (size_t i = 0; i < options.operands.size(); i += 2) {
        const std::string extension = LowerExtension(options.operands[i]);
        onlyBlocks = onlyBlocks && extension == "fbk";
        pictures = pictures || (extension != "fbk" && extension != "raw");
    }
    // A width of 0 stands for no size given.
    if (options.size.width != 0 && onlyBlocks)
        std::fprintf(stderr, "vedrolux-cdt: %s\n",
                     common::IgnoredOption("--size", common::BLOCKS_CARRY_THEIR_SIZE).c_str());
    if (options.fitGiven && !pictures)
        std::fprintf(stderr, "vedrolux-cdt: %s\n",
                     common::IgnoredOption("--fit", common::ONLY_PICTURES_ARE_FITTED).c_str());
}

// The table a learnt channel goes into: the file as it is, or a new table
// when there is no file.
bool TableToLearnInto(const std::string& path, std::vector<uint8_t>* record, std::string* error) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0) return rig::sensor::ReadColorTableFile(path, record, error);
    // Only a file that does not exist starts a new table. Any other failure, such as a folder that
    // may not be searched, is an error, or a table that is there but out of reach would be taken
    // for a missing one.
    if (errno != ENOENT) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    *record = rig::sensor::EmptyCdtRecord();
    return true;
}

// Where channel `index` with `bit` may go in the table: in use or the next,
// and its bit no other channel's.
bool CheckPlace(const std::string& path, const std::vector<rig::sensor::CdtChannelRecord>& inUse,
                int index, int bit, std::string* error) {
    // With two channels in use, index 0 or 1 replaces a channel, 2 adds one at the end, and 3 is
    // refused.
    const int used = static_cast<int>(inUse.size());
    if (index > used) {
        *error = path + ": channel " + std::to_string(index) +
                 " would leave a gap: the channels in use are " +
                 (used == 0 ? std::string("none") : "0 to " + std::to_string(used - 1)) +
                 ", so the next is " + std::to_string(used);
        return false;
    }
    // The channel being replaced is left out of the comparison, so it can be learnt again with its
    // own bit. With bits 0 and 1 in use, channel 1 may keep bit 1 but not take bit 0.
    for (int i = 0; i < used; ++i) {
        if (i != index && inUse[i].channel.bit == bit) {
            *error = path + ": bit " + std::to_string(bit) + " is channel " + std::to_string(i) +
                     "'s already";
            return false;
        }
    }
    return true;
}

// The table's channels in use; false when it cannot be read or has none.
bool LoadTable(const std::string& path, std::vector<rig::sensor::CdtChannelRecord>* channels,
               std::string* error) {
    std::vector<uint8_t> record;
    if (!rig::sensor::ReadColorTableFile(path, &record, error)) return false;
    *channels = rig::sensor::CdtChannelsOf(record);
    // An empty table is refused here so that callers can count on a first channel; RunTest's
    // size() - 1 would wrap round without it.
    if (channels->empty()) {
        *error = path + ": no channel in use";
        return false;
    }
    return true;
}

}  // namespace

int RunLearn(const CdtOptions& options) {
    std::vector<uint8_t> record;
    std::string error;
    if (!TableToLearnInto(options.table, &record, &error)) return Fail(1, error);
    const std::vector<rig::sensor::CdtChannelRecord> inUse = rig::sensor::CdtChannelsOf(record);
    // Comes before the frames are loaded, so a channel number or bit that cannot be used is
    // reported without decoding a picture.
    if (!CheckPlace(options.table, inUse, options.channel, options.bit, &error))
        return Fail(1, error);
    std::vector<MarkedFrame> frames;
    if (!LoadFrames(options, &frames, &error)) return Fail(1, error);
    LearntChannel learnt;
    if (!LearnChannel(frames, static_cast<uint8_t>(options.bit), options.learn, &learnt, &error))
        return Fail(1, "nothing learnt: " + error);

    rig::sensor::CdtChannelRecord channel;
    // The object names its own sensor when it builds the table; a file
    // names none unless the channel it replaces did.
    channel.sensor = options.channel < static_cast<int>(inUse.size())
                         ? inUse[options.channel].sensor
                         : PRIMITIVE_ID_UNDEF;
    channel.channel = learnt.channel;
    rig::sensor::PutCdtChannel(&record, options.channel, channel);
    if (!rig::sensor::WriteColorTableFile(options.table, record, &error)) return Fail(1, error);
    // Said only once the table is written, so a command that fails prints its one error line and
    // no notes.
    NoteUnusedOptions(options);

    int origins[4] = {};
    // The EntryOrigin values 0 to 3 are the indices here, so a new origin needs a larger array and
    // a place in the message. The four counts add up to COLOR_TABLE_ENTRIES.
    for (int n = 0; n < rig::sensor::COLOR_TABLE_ENTRIES; ++n) ++origins[learnt.origin[n]];
    std::printf(
        "channel %d (bit %d) learnt from %s of %s: %s learnt, %d interpolated, %d "
        "copied, %d empty\n",
        options.channel, options.bit,
        common::Counted(learnt.targetSamples, "target sample", "target samples").c_str(),
        common::Counted(static_cast<int64_t>(frames.size()), "picture", "pictures").c_str(),
        common::Counted(origins[ENTRY_LEARNT], "entry", "entries").c_str(),
        origins[ENTRY_INTERPOLATED], origins[ENTRY_COPIED], origins[ENTRY_EMPTY]);
    // Counted afresh from the changed record, since `inUse` was taken before the channel went in:
    // adding channel 2 to a table with 0 and 1 prints "0 to 2".
    std::printf("wrote %s: channels in use 0 to %zu\n", options.table.c_str(),
                rig::sensor::CdtChannelsOf(record).size() - 1);
    return 0;
}

int RunTest(const CdtOptions& options) {
    std::vector<rig::sensor::CdtChannelRecord> inUse;
    std::string error;
    if (!LoadTable(options.table, &inUse, &error)) return Fail(1, error);
    std::vector<MeasuredChannel> channels;
    for (size_t i = 0; i < inUse.size(); ++i) {
        // A negative channel means none was asked for, and takes them all. The table's own index
        // goes along, so channel 2 tested alone is still called 2 in the file names.
        if (options.channel < 0 || options.channel == static_cast<int>(i))
            channels.push_back(MeasuredChannel{static_cast<int>(i), inUse[i].channel});
    }
    // Happens only when a channel was asked for that is past the last one in use, as LoadTable has
    // already refused an empty table.
    if (channels.empty())
        return Fail(1, options.table + ": channel " + std::to_string(options.channel) +
                           " is not in use (0 to " + std::to_string(inUse.size() - 1) + " are)");
    std::vector<MarkedFrame> frames;
    if (!LoadFrames(options, &frames, &error)) return Fail(1, error);
    const TableScores scores = MeasureTable(channels, frames);

    if (!options.out.empty()) {
        if (!files::MakeDirectory(options.out, &error)) return Fail(1, error);
        for (size_t p = 0; p < frames.size(); ++p) {
            for (const MeasuredChannel& channel : channels) {
                char number[32];
                // The pair's number, from 1, keeps pictures with the same stem apart: a/ball.png
                // and b/ball.png give 01-ball-c0.png and 02-ball-c0.png for channel 0.
                std::snprintf(number, sizeof number, "%02zu-", p + 1);
                const std::string path = options.out + "/" + number + Stem(frames[p].picture) +
                                         "-c" + std::to_string(channel.index) + ".png";
                if (!WritePng(path,
                              WithDetectionLegend(DetectionPicture(frames[p], channel.channel)),
                              &error))
                    return Fail(1, error);
            }
        }
    }
    if (!options.json.empty()) {
        const std::string json = ScoresJson(scores, options.table, frames);
        if (!files::WriteWholeFile(options.json, json.data(), json.size(), &error))
            return Fail(1, error);
    }
    NoteUnusedOptions(options);
    // Printed after the files are written, so a failed write leaves no scores on standard output.
    common::PrintOut(ScoresText(scores));
    return 0;
}

int RunShow(const CdtOptions& options) {
    std::vector<rig::sensor::CdtChannelRecord> channels;
    std::string error;
    if (!LoadTable(options.table, &channels, &error)) return Fail(1, error);
    if (!options.out.empty() && !WritePng(options.out, TablePicture(channels), &error))
        return Fail(1, error);
    common::PrintOut(TableListing(channels));
    return 0;
}

int RunSource(const CdtOptions& options) {
    std::vector<rig::sensor::CdtChannelRecord> channels;
    std::string error;
    if (!LoadTable(options.table, &channels, &error)) return Fail(1, error);
    common::PrintOut(TableSource(channels, options.name, options.table));
    return 0;
}

int RunScene(const CdtOptions& options) {
    const rig::sensor::FrameSize size =
        options.size.width > 0 ? rig::sensor::FrameSize{options.size.width, options.size.height}
                               : rig::sensor::DEFAULT_FRAME_SIZE;
    std::string error;
    if (!files::MakeDirectory(options.out, &error)) return Fail(1, error);
    // File names count from 1 but the drawing functions take an index from 0: `first` 3 with
    // `frames` 2 writes frame-000003 and frame-000004, drawn from indices 2 and 3.
    for (int64_t number = options.first; number < options.first + options.frames; ++number) {
        char stem[32];
        std::snprintf(stem, sizeof stem, "/frame-%06lld", static_cast<long long>(number));
        const std::string base = options.out + stem;
        pictures::RgbPicture picture;
        // Twice the frame size either way is the size LoadPicture scales to, so these pictures
        // suit a test with the same size.
        sources::DrawScene(options.scene, number - 1, 2 * size.width, 2 * size.height, &picture);
        if (!WritePng(base + ".png", picture, &error)) return Fail(1, error);
        // The masks are drawn into the same `picture`, so the frame must be written before this
        // loop. They share its size, which LoadPicture demands of a picture and its mask.
        for (const std::string& part : sources::ScenePartNames()) {
            sources::DrawSceneMask(options.scene, part, number - 1, 2 * size.width, 2 * size.height,
                                &picture);
            if (!WritePng(base + "-" + part + ".png", picture, &error)) return Fail(1, error);
        }
    }
    std::printf("wrote %lld frames of the scene %s and their masks to %s/ (%d x %d pictures)\n",
                static_cast<long long>(options.frames), options.scene.c_str(), options.out.c_str(),
                2 * size.width, 2 * size.height);
    return 0;
}

}  // namespace cdt
