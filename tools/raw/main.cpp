// vedrolux-raw: turns what the object saw into PNG pictures. A raw dump of
// LAYER_H (the object's LAYER_H.RAW) gives its colour image, its six bands
// and the rebuilt luminance; a frame block (.fbk, any recorded frame) gives
// every layer: LAYER_H, LAYER_M and LAYER_L in colour, LAYER_H's bands and
// rebuilt luminance, the eight colour detection channels, and its tag line.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/Directory.h"
#include "files/FileBytes.h"
#include "pictures/PngWriter.h"
#include "show/BandStretch.h"
#include "show/FramePictures.h"
#include "show/RawDump.h"
#include "sources/FbkFileSource.h"
#include "tools/common/BuildVersion.h"
#include "tools/common/FileKind.h"
#include "tools/common/IgnoredOption.h"
#include "tools/common/OptionTable.h"
#include "tools/common/SizeValue.h"
#include "tools/raw/BlockInfo.h"
#include "tools/common/StandardOutput.h"
#include "tools/raw/RawInputs.h"

namespace {

const char* const USAGE_HEAD =
    "usage: vedrolux-raw FILE|DIR... [--size WxH] --out DIR\n"
    "       vedrolux-raw --info [--json] FILE|DIR...\n"
    "Decodes raw dumps of LAYER_H and frame blocks into PNG pictures. One file's\n"
    "pictures go to DIR; with several files, or a directory (its .fbk and .raw\n"
    "files in name order), each file's go to DIR/NAME, NAME the file's name less\n"
    "its extension: one folder a frame.\n"
    "A raw dump of LAYER_H (no header; each row six sub-rows of width bytes: Y, Cr,\n"
    "Cb, V, H and D detail) gives:\n"
    "  colour.png   the colour image, converted as the object converts it\n"
    "  y.png cr.png cb.png v.png h.png d.png\n"
    "               each band as grey, the detail bands V, H and D contrast\n"
    "               stretched to 0 to 255 as the report shows them (the range\n"
    "               they span is said)\n"
    "  rebuilt.png  the luminance at twice the width and height, rebuilt from\n"
    "               the detail bands as the object rebuilds LAYER_HR.BMP\n"
    "and prints the field counter and colour frequencies of its tag row.\n"
    "A frame block file (.fbk) gives every layer, named as the object's files:\n"
    "  LAYER_H.png LAYER_M.png LAYER_L.png\n"
    "               each layer in colour\n"
    "  y.png ... d.png, LAYER_HR.png\n"
    "               LAYER_H's bands (V, H and D stretched) and its rebuilt\n"
    "               luminance\n"
    "  LAYER_C0.png ... LAYER_C7.png\n"
    "               white where colour detection channel bit 0 to 7 is set\n"
    "and prints the frame's tag line as the object prints it. A file of another\n"
    "kind is named as what it is (\"a PNG picture, not a frame block\").\n"
    "With --info nothing is written: each frame block (a directory: its .fbk files)\n"
    "is described on standard output, its frame number, the field counter of its tag\n"
    "row, each layer's format, size, offset and bytes and whether the object's\n"
    "checks accept it, and then all of them: their count, the range of their frame\n"
    "numbers, the numbers missing between one and the next (frames lost while\n"
    "recording) and their bytes.\n";

// Indexed by band number in DecodeDump, so the order must be that of the decoded bands.
// StretchDetailBands finds the detail bands by these same names: a file renamed here alone would
// be written unstretched.
const char* const BAND_FILES[show::RAW_BANDS] = {"y.png", "cr.png", "cb.png",
                                                 "v.png", "h.png",  "d.png"};
// Also the status StandardOutputEnds gives when only standard output failed.
const int STATUS_FILES = 1;
const int STATUS_OPTIONS = 2;

// "WxH" with positive decimal numbers and nothing else.
// A dump's size: "WxH" with both sides positive 32-bit numbers.
bool ParseRawSize(const std::string& text, show::RawSize* size) {
    // The sides are parsed in 64 bits and checked before they are narrowed, so "3000000000x4" is
    // refused instead of wrapping to a negative width. On false `size` is left untouched.
    int64_t w = 0, h = 0;
    if (!common::ParseSize(text, &w, &h) || w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX)
        return false;
    size->width = static_cast<int32_t>(w);
    size->height = static_cast<int32_t>(h);
    return true;
}

// Goes to standard error, which leaves standard output to the results: with --json it holds the
// document and no notes.
void Say(const std::string& text) { std::fprintf(stderr, "vedrolux-raw: %s\n", text.c_str()); }

// Lets a caller say the reason and return the status in one statement; it does not end the program
// itself.
int Fail(int status, const std::string& text) {
    Say(text);
    return status;
}

// What the command line asked for, filled in by the setters of RawOptionTable. `sizeGiven` is kept
// apart from `size` because a block's run must know that --size was there in order to say it was
// ignored.
struct RawOptions {
    std::string input;
    std::string out;
    show::RawSize size = {0, 0};
    bool sizeGiven = false;
    bool help = false;
    bool version = false;
    // Describe the blocks, write nothing; as JSON.
    bool info = false;
    bool json = false;
    // Only what went wrong: no notes, nothing of what was decoded or written.
    bool quiet = false;
};

// The setters hold the `options` pointer, so the object must outlive the table. Run builds the
// table twice, once to parse and once for the help text.
std::vector<common::ToolOption> RawOptionTable(RawOptions* options) {
    return {
        {"--size", "", common::ToolOption::ONE, "WxH", "WxH, e.g. 160x120",
         "a raw dump's size; without it the size is told from the file's length when one 4:3 "
         "size, or only one size the camera can produce (sides multiples of 4, width 16 to "
         "2048, height 4 to 2048), fits it; a frame block carries its own, so with only "
         "frame blocks it is ignored, and said so",
         "",
         [options](const std::vector<std::string>& values, std::string* error) {
             // On failure `sizeGiven` stays false and the message goes back through `error`,
             // quoting the value as it was typed.
             if (!ParseRawSize(values[0], &options->size)) {
                 *error = "--size needs WxH, e.g. 160x120, not '" + values[0] + "'";
                 return false;
             }
             options->sizeGiven = true;
             return true;
         }},
        {"--out", "", common::ToolOption::ONE, "DIR", "a directory",
         "where the pictures go (made if missing)", "",
         [options](const std::vector<std::string>& values, std::string*) {
             options->out = values[0];
             return true;
         }},
        {"--info", "", common::ToolOption::FLAG, "", "",
         "describe the frame blocks and write nothing: --out is not needed", "",
         [options](const std::vector<std::string>&, std::string*) {
             options->info = true;
             return true;
         }},
        {"--json", "", common::ToolOption::FLAG, "", "",
         "with --info: the same as one JSON document, {\"blocks\": N, \"frames\": [...]}", "",
         [options](const std::vector<std::string>&, std::string*) {
             options->json = true;
             return true;
         }},
        {"--help", "-h", common::ToolOption::FLAG, "", "", "this text", "",
         [options](const std::vector<std::string>&, std::string*) {
             options->help = true;
             return true;
         }},
        common::QuietOption(
            &options->quiet,
            "no notes and no lines of what each file was and what was written: only "
            "what went wrong"),
        common::VersionOption(&options->version),
    };
}

// The dump's pictures and the lines that say what it was.
bool DecodeDump(const std::string& input, const std::vector<uint8_t>& dump,
                const RawOptions& options, std::vector<show::LayerPicture>* pictures,
                std::vector<std::string>* said, std::string* error) {
    show::RawSize size = options.size;
    std::string how = "as given";
    // A dump has no header, so without --size its length is the only clue. At six bytes a pixel a
    // 160 x 120 dump has 115200 bytes. `why` holds the reason for the choice and ends up in the
    // line printed for the file, so that a wrong guess can be noticed.
    if (!options.sizeGiven) {
        std::string why;
        if (!show::ChooseRawSize(dump.size(), &size, &why, error)) {
            *error = input + ": " + *error;
            return false;
        }
        how = "told by its " + std::to_string(dump.size()) + " bytes: " + why;
    }
    show::RawImages images;
    // The decoder's message does not carry the path, so it is put in front here; with several
    // inputs the line would otherwise not tell which one failed.
    if (!show::DecodeRawDump(dump, size, &images, error)) {
        *error = input + ": " + *error;
        return false;
    }
    said->push_back(input + ": LAYER_H " + std::to_string(size.width) + " x " +
                    std::to_string(size.height) + " (" + how + ")");
    if (images.tagRead) {
        // The object's own tag line, less the frame number a dump does not hold.
        std::string line = "FieldCounter ";
        // The counter is printed in hexadecimal here, while --info prints it in decimal: a counter
        // of 26 is "1a" in this line and "26" there.
        char number[16];
        std::snprintf(number, sizeof number, "%x", images.tag.fieldCounter);
        line += std::string(number) + " ColorFreq ";
        for (int channel = 0; channel < 8; ++channel)
            line += std::to_string(images.tag.colorFreq[channel]) + " ";
        said->push_back(line);
    } else {
        // A missing tag is only noted: the pictures are still made and the dump still counts as
        // decoded.
        said->push_back("no tag information: rows are shorter than its 12 bytes");
    }
    // The colour image has three channels and each band one, all at the dump's size; only the
    // rebuilt luminance has a size of its own.
    pictures->push_back({"colour.png", size.width, size.height, 3, images.colour.rgb});
    for (int band = 0; band < show::RAW_BANDS; ++band)
        pictures->push_back({BAND_FILES[band], size.width, size.height, 1, images.bands[band]});
    pictures->push_back(
        {"rebuilt.png", images.rebuiltWidth, images.rebuiltHeight, 1, images.rebuilt});
    return true;
}

// The block's pictures; a layer that cannot be shown is one line of
// `refused` while the others are still written.
void DecodeBlock(const std::string& input, const std::vector<uint8_t>& bytes,
                 std::vector<show::LayerPicture>* pictures, std::vector<std::string>* said,
                 std::vector<std::string>* refused) {
    // There is no failure of the whole block here: a layer that could not be decoded comes back as
    // a line in `frame.refused`, beside the pictures of the others.
    show::FramePictures frame = show::DecodeFrameBlock(bytes);
    std::string layers;
    // The size is taken from the decoded picture, so when LAYER_H was refused the line below
    // simply ends after the byte count.
    for (const show::LayerPicture& picture : frame.pictures)
        if (picture.name == "LAYER_H.png")
            layers = " (LAYER_H " + std::to_string(picture.width) + " x " +
                     std::to_string(picture.height) + ")";
    said->push_back(input + ": a frame block of " + std::to_string(bytes.size()) + " bytes" +
                    layers);
    said->push_back(frame.tagRead ? show::TagLine(frame.tag) : "no tag information in LAYER_H");
    // The lines are copied with the path in front before the pictures are moved out of `frame`,
    // which is not used after that.
    for (const std::string& line : frame.refused) refused->push_back(input + ": " + line);
    *pictures = std::move(frame.pictures);
}

// The detail bands V, H and D stretched as the report shows them; the
// wrote line says how.
void StretchDetailBands(std::vector<show::LayerPicture>* pictures,
                        std::vector<std::string>* notes) {
    // One note for each picture, empty unless it is stretched. WritePictures reads `notes` by the
    // same index as `pictures`, so this must run first and on the same list, with nothing added or
    // reordered in between.
    notes->assign(pictures->size(), "");
    for (size_t i = 0; i < pictures->size(); ++i) {
        show::LayerPicture& picture = (*pictures)[i];
        // Matched by name, so the bands of a dump and of a block go the same way; colour,
        // luminance and detection channel pictures keep their pixels.
        if (picture.name != "v.png" && picture.name != "h.png" && picture.name != "d.png") continue;
        picture.pixels = show::Stretched(picture.pixels, &(*notes)[i]);
    }
}

// The file's bytes, refused when they are a file of another kind.
bool ReadInput(const raw::RawInput& input, std::vector<uint8_t>* bytes, std::string* error) {
    static const files::FileBound dumps = {show::RAW_DUMP_MAX_BYTES,
                                           "the largest raw dump that can be decoded"};
    // The limit on the file's size follows the kind its name gives, so a block and a dump can have
    // different largest sizes.
    if (!files::ReadFileBytes(input.path, bytes, error,
                              input.block ? sources::BlockFileBound() : dumps))
        return false;
    // The kind is told from the bytes, whatever the name: a PNG renamed to x.fbk is refused here
    // with a message saying what it is. An empty kind means only that no other kind was
    // recognised; whether the bytes decode is found out later.
    const std::string kind = common::KnownFileKind(*bytes);
    if (kind.empty()) return true;
    *error = input.path + ": " + kind + ", not " +
             (input.block ? "a frame block" : "a frame block or a raw dump");
    return false;
}

// Decodes one input into its pictures, the lines that say what it was, and
// one line for each layer it could not show.
bool Decode(const raw::RawInput& input, const std::vector<uint8_t>& bytes,
            const RawOptions& options, std::vector<show::LayerPicture>* pictures,
            std::vector<std::string>* said, std::vector<std::string>* refused, std::string* error) {
    // A block always counts as decoded, its troubles going to `refused`, while a dump either
    // decodes or fails with `error`. The caller has to look at both.
    if (input.block) {
        DecodeBlock(input.path, bytes, pictures, said, refused);
        return true;
    }
    return DecodeDump(input.path, bytes, options, pictures, said, error);
}

// Writes the pictures into `folder`, made if missing; a folder this made
// and left empty is taken away again.
bool WritePictures(const std::string& folder, const std::vector<show::LayerPicture>& pictures,
                   const std::vector<std::string>& notes, std::vector<std::string>* wrote,
                   std::string* error) {
    // A block with every layer refused has no pictures; returning here leaves no empty folder
    // behind, and the refused lines still set the status.
    if (pictures.empty()) return true;
    struct stat info;
    // Asked before MakeDirectory, since afterwards the folder exists either way and a folder that
    // was there before must not be removed.
    const bool made = stat(folder.c_str(), &info) != 0;
    if (!files::MakeDirectory(folder, error)) return false;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const show::LayerPicture& picture = pictures[i];
        const std::string path = folder + "/" + picture.name;
        if (!pictures::WritePngFile(path, picture.pixels.data(), picture.width, picture.height,
                                picture.channels, error)) {
            // rmdir takes away only an empty directory, so when the third picture fails the two
            // already written stay, and their folder with them.
            if (made) rmdir(folder.c_str());
            return false;
        }
        // The note of a stretched band goes inside the brackets after the size; other pictures
        // show the size alone.
        wrote->push_back("wrote " + path + " (" + std::to_string(picture.width) + " x " +
                         std::to_string(picture.height) +
                         (notes[i].empty() ? "" : ", " + notes[i]) + ")");
    }
    return true;
}

// --info: every block read and described, nothing written.
int Describe(const std::vector<std::string>& operands, const RawOptions& options) {
    std::vector<raw::RawInput> inputs;
    std::string error;
    // The output folder is empty because nothing is written: with `blocksOnly` the listing returns
    // before it gives out folders.
    if (!raw::ListRawInputs(operands, "", &inputs, &error, true)) return Fail(STATUS_FILES, error);
    std::vector<raw::BlockInfo> blocks;
    for (const raw::RawInput& input : inputs) {
        // A directory yields only .fbk files here, but an operand such as x.raw is listed as it
        // was given and has to be turned away.
        if (!input.block)
            return Fail(STATUS_FILES, input.path + ": --info describes frame blocks (.fbk), not "
                                                   "raw dumps");
        std::vector<uint8_t> bytes;
        if (!ReadInput(input, &bytes, &error)) return Fail(STATUS_FILES, error);
        // Every description is collected before anything is printed, so an unreadable file ends
        // the run with no partial text or JSON on standard output.
        blocks.push_back(raw::DescribeBlock(input.path, bytes));
    }
    // Options without effect here are noted and not refused, and --quiet drops the notes.
    if (!options.quiet) {
        if (!options.out.empty())
            Say(common::IgnoredOption("--out", "--info writes nothing"));
        if (options.sizeGiven)
            Say(common::IgnoredOption("--size", common::BLOCKS_CARRY_THEIR_SIZE));
    }
    const std::string text = options.json ? raw::InfoJson(blocks) : raw::InfoText(blocks);
    std::fputs(text.c_str(), stdout);
    // A block described as refused does not change the status: 0 says that the files were read and
    // described, not that their layers and tags were accepted.
    return 0;
}

}  // namespace

static int Run(int argc, char** argv) {
    RawOptions options;
    common::Operands operands;
    std::string error;
    // A bad option is reported before --help or --version is looked at.
    if (!common::ParseToolOptions(RawOptionTable(&options), argc, argv, &operands, &error))
        return Fail(STATUS_OPTIONS, error);
    if (options.help) {
        // The table needs an object for its setters to point at; it is used here only for its
        // texts, so the parsed options are not handed out again.
        RawOptions unused;
        const std::vector<common::ToolStatus> statuses = {
            {"0", "every picture written"},
            {std::to_string(STATUS_FILES),
             "a file could not be read or decoded or is of another kind, a picture could not "
             "be written, or a layer does not lie in a block (its other pictures written), or "
             "the standard output could not be written"},
            {std::to_string(STATUS_OPTIONS), "a bad option"}};
        common::PrintOut(USAGE_HEAD + std::string(common::OPTION_VALUES_HELP) +
                         common::ToolOptionsHelp(RawOptionTable(&unused)) +
                         common::ToolStatusesHelp(statuses));
        return 0;
    }
    if (options.version) {
        common::PrintOut(common::VersionText("vedrolux-raw"));
        return 0;
    }
    // Tested after --help and --version, which need no operand.
    if (operands.empty()) return Fail(STATUS_OPTIONS, "which dump or frame block? (see --help)");
    if (options.json && !options.info)
        return Fail(STATUS_OPTIONS, "--json is a form of --info: give --info too");
    // Must stay before the test for --out, which --info does not need.
    if (options.info) return Describe(operands, options);
    if (options.out.empty())
        return Fail(STATUS_OPTIONS, "--out DIR is needed: where the pictures go");
    std::vector<raw::RawInput> inputs;
    if (!raw::ListRawInputs(operands, options.out, &inputs, &error))
        return Fail(STATUS_FILES, error);

    // Every input is read and checked before anything is written.
    bool dumps = false;
    // A trial run whose results are dropped: each file's bytes and pictures are freed before the
    // next is read, so memory is needed for one input at a time, at the price of reading each
    // again below. With a.raw good and b.raw undecodable, the run ends here and a.raw's pictures
    // are not written either.
    for (const raw::RawInput& input : inputs) {
        std::vector<uint8_t> bytes;
        if (!ReadInput(input, &bytes, &error)) return Fail(STATUS_FILES, error);
        std::vector<show::LayerPicture> pictures;
        std::vector<std::string> said;
        // Only dumps are decoded in the trial, as only they can fail as a whole; a block's bad
        // layers are reported in the second loop.
        if (!input.block && !DecodeDump(input.path, bytes, options, &pictures, &said, &error))
            return Fail(STATUS_FILES, error);
        // One dump among the inputs is enough for --size to have a use, and then it is not called
        // ignored.
        dumps = dumps || !input.block;
    }
    if (options.sizeGiven && !dumps && !options.quiet)
        Say(common::IgnoredOption("--size", common::BLOCKS_CARRY_THEIR_SIZE));

    struct stat info;
    // Has to be known before the loop makes the folder. It is true only when this run is the one
    // that creates it, so that the clean-up below does not remove an empty folder the user already
    // had.
    const bool outMade = inputs.size() > 1 && stat(options.out.c_str(), &info) != 0;
    bool allShown = true;
    for (const raw::RawInput& input : inputs) {
        std::vector<uint8_t> bytes;
        std::vector<show::LayerPicture> pictures;
        std::vector<std::string> said, refused, notes, wrote;
        // Can still fail after the trial, since the file may have changed or gone in between.
        // Pictures of earlier inputs stay, as rmdir leaves a folder that is not empty.
        if (!ReadInput(input, &bytes, &error) ||
            !Decode(input, bytes, options, &pictures, &said, &refused, &error)) {
            if (outMade) rmdir(options.out.c_str());
            return Fail(STATUS_FILES, error);
        }
        // Comes between decoding and writing: it changes the pixels that are written and sizes
        // `notes` for WritePictures.
        StretchDetailBands(&pictures, &notes);
        if (inputs.size() > 1 && !files::MakeDirectory(options.out, &error))
            return Fail(STATUS_FILES, error);
        if (!WritePictures(input.folder, pictures, notes, &wrote, &error)) {
            if (outMade) rmdir(options.out.c_str());
            return Fail(STATUS_FILES, error);
        }
        // Printed only once the pictures are written, so an input whose writing failed has no
        // lines on standard output. --quiet holds back these lines but not the refused ones below.
        if (!options.quiet) {
            for (const std::string& line : said) common::PrintOut(line + "\n");
            for (const std::string& line : wrote) common::PrintOut(line + "\n");
        }
        // Standard output may be buffered when it goes to a file or a pipe, while standard error
        // is not; without the flush the refused lines could come before the lines of their own
        // file.
        common::FlushOut();
        // Fail is called for its line alone and its status is dropped: the loop goes on to the
        // next input and `allShown` remembers the refusal. Two blocks, one with a bad layer, both
        // get their pictures, and the status is 1.
        for (const std::string& line : refused) Fail(STATUS_FILES, line);
        allShown = allShown && refused.empty();
    }
    if (outMade) rmdir(options.out.c_str());  // only when nothing went into it
    return allShown ? 0 : STATUS_FILES;
}

int main(int argc, char** argv) {
    // Run has returned before StandardOutputEnds begins, so its output is complete when the stream
    // is closed; nothing may print to standard output after this call.
    return common::StandardOutputEnds("vedrolux-raw", Run(argc, argv));
}
