// vedrolux-raw: opens a raw dump of LAYER_H (the object's LAYER_H.RAW) as
// PNG pictures: the colour image, each of the six bands as grey and the
// rebuilt double-resolution luminance; prints the dump's tag information.
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/sources/FbkFileSource.h"
#include "inspect/RawDump.h"
#include "pictures/PngWriter.h"
#include "tools/common/OptionTable.h"

namespace {

const char* const USAGE_HEAD =
    "usage: vedrolux-raw LAYER_H.RAW [--size WxH] --out DIR\n"
    "Decodes a raw dump of LAYER_H (no header; each row six sub-rows of width\n"
    "bytes: Y, Cr, Cb, V, H and D detail) into PNG pictures in DIR:\n"
    "  colour.png   the colour image, converted as the object converts it\n"
    "  y.png cr.png cb.png v.png h.png d.png\n"
    "               each band as grey\n"
    "  rebuilt.png  the luminance at twice the width and height, rebuilt from\n"
    "               the detail bands as the object rebuilds LAYER_HR.BMP\n"
    "and prints the field counter and colour frequencies of its tag row.\n";

const char* const BAND_FILES[host::RAW_BANDS] = {"y.png", "cr.png", "cb.png",
                                                 "v.png", "h.png",  "d.png"};

// "WxH" with positive decimal numbers and nothing else.
bool ParseSize(const char* text, host::RawSize* size) {
    if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
    char* end = nullptr;
    errno = 0;
    long long w = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != 'x' || !std::isdigit(static_cast<unsigned char>(end[1])))
        return false;
    long long h = std::strtoll(end + 1, &end, 10);
    if (errno != 0 || *end != '\0' || w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX)
        return false;
    size->width = static_cast<int32_t>(w);
    size->height = static_cast<int32_t>(h);
    return true;
}

int Fail(int status, const std::string& text) {
    std::fprintf(stderr, "vedrolux-raw: %s\n", text.c_str());
    return status;
}

struct RawOptions {
    std::string input;
    std::string out;
    host::RawSize size = {0, 0};
    bool sizeGiven = false;
    bool help = false;
};

std::vector<ToolOption> RawOptionTable(RawOptions* options) {
    return {
        {"--size", "", ToolOption::ONE, "WxH", "WxH, e.g. 160x120",
         "the layer's size; without it the size is told from the file's length when one 4:3 "
         "size, or only one size the camera can produce (sides multiples of 4, width 16 to "
         "2048, height 4 to 2048), fits it",
         "",
         [options](const std::vector<std::string>& values, std::string* error) {
             if (!ParseSize(values[0].c_str(), &options->size)) {
                 *error = "--size needs WxH, e.g. 160x120, not '" + values[0] + "'";
                 return false;
             }
             options->sizeGiven = true;
             return true;
         }},
        {"--out", "", ToolOption::ONE, "DIR", "a directory", "where the pictures go (made if missing)",
         "",
         [options](const std::vector<std::string>& values, std::string*) {
             options->out = values[0];
             return true;
         }},
        {"--help", "-h", ToolOption::FLAG, "", "", "this text", "",
         [options](const std::vector<std::string>&, std::string*) {
             options->help = true;
             return true;
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    RawOptions options;
    Operands operands;
    std::string error;
    if (!ParseToolOptions(RawOptionTable(&options), argc, argv, &operands, &error))
        return Fail(2, error);
    if (options.help) {
        RawOptions unused;
        std::fputs((USAGE_HEAD + ToolOptionsHelp(RawOptionTable(&unused))).c_str(), stdout);
        return 0;
    }
    if (operands.size() > 1)
        return Fail(2, "one dump at a time: '" + operands[0] + "' and '" + operands[1] + "'");
    if (operands.empty()) return Fail(2, "which dump? (see --help)");
    if (options.out.empty()) return Fail(2, "--out DIR is needed: where the pictures go");
    const std::string input = operands[0];
    const std::string out = options.out;
    host::RawSize size = options.size;

    std::vector<uint8_t> dump;
    if (!host::ReadFileBytes(input, &dump, &error)) return Fail(1, error);
    std::string how = "as given";
    if (!options.sizeGiven) {
        if (!host::InferRawSize(dump.size(), &size, &error)) return Fail(1, input + ": " + error);
        how = "told by its " + std::to_string(dump.size()) + " bytes";
    }
    host::RawImages images;
    if (!host::DecodeRawDump(dump, size, &images, &error)) return Fail(1, input + ": " + error);

    if (mkdir(out.c_str(), 0777) != 0 && errno != EEXIST)
        return Fail(1, out + ": " + std::strerror(errno));
    struct stat info;
    if (stat(out.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return Fail(1, out + ": not a directory");

    const std::string prefix = out + "/";
    struct Picture {
        std::string name;
        const uint8_t* pixels;
        int32_t width, height;
        int channels;
    };
    std::vector<Picture> pictures = {
        {"colour.png", images.colour.rgb.data(), size.width, size.height, 3}};
    for (int band = 0; band < host::RAW_BANDS; ++band)
        pictures.push_back(
            {BAND_FILES[band], images.bands[band].data(), size.width, size.height, 1});
    pictures.push_back(
        {"rebuilt.png", images.rebuilt.data(), images.rebuiltWidth, images.rebuiltHeight, 1});
    for (const Picture& picture : pictures) {
        if (!host::WritePngFile(prefix + picture.name, picture.pixels, picture.width,
                                picture.height, picture.channels, &error))
            return Fail(1, error);
    }

    std::printf("%s: LAYER_H %d x %d (%s)\n", input.c_str(), size.width, size.height, how.c_str());
    if (images.tagRead) {
        // The object's own tag line, less the frame number a dump does not hold.
        std::printf("FieldCounter %x ColorFreq ", images.tag.fieldCounter);
        for (int channel = 0; channel < 8; ++channel)
            std::printf("%d ", images.tag.colorFreq[channel]);
        std::printf("\n");
    } else {
        std::printf("no tag information: rows are shorter than its 12 bytes\n");
    }
    for (const Picture& picture : pictures)
        std::printf("wrote %s%s (%d x %d)\n", prefix.c_str(), picture.name.c_str(), picture.width,
                    picture.height);
    return 0;
}
