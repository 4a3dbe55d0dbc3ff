// The report page's images are the run's files: every image on the page,
// decoded by libpng from its data URI, holds the very pixels of the file on
// the medium it names, read apart from the report's own reader; the raw
// dump's images hold its bands and the colour image the object wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pictures/Picture.h"
#include "pictures/PngReader.h"
#include "tests/support/BmpPixels.h"
#include "tests/support/ObjectOnHost.h"
#include "tests/support/RunHost.h"

namespace {

using testsupport::BmpPixels;
using testsupport::ReadFile;
using testsupport::ScratchDir;

std::string DecodeBase64(const std::string& text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') break;
        bits = bits << 6 | static_cast<uint32_t>(alphabet.find(c));
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return bytes;
}

// The page's images by their alt text: the bytes of each data URI.
std::map<std::string, std::string> PageImages(const std::string& page, std::string* mimes) {
    std::map<std::string, std::string> images;
    const std::string start = "<img src=\"data:";
    for (size_t at = page.find(start); at != std::string::npos; at = page.find(start, at + 1)) {
        const size_t mimeEnd = page.find(";base64,", at);
        const size_t dataEnd = page.find('"', mimeEnd);
        const size_t alt = page.find("alt=\"", dataEnd) + 5;
        *mimes += page.substr(at + start.size(), mimeEnd - at - start.size()) + " ";
        images[page.substr(alt, page.find('"', alt) - alt)] =
            DecodeBase64(page.substr(mimeEnd + 8, dataEnd - mimeEnd - 8));
    }
    return images;
}

// A PNG through libpng, as R, G, B rows (grey expanded).
pictures::RgbPicture DecodePng(const ScratchDir& dir, const std::string& png) {
    const std::string path = dir.File("image.png");
    FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return pictures::RgbPicture();
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
    pictures::PictureKeeper keeper;
    std::string error;
    EXPECT_TRUE(pictures::ReadPng(path, &keeper, &error)) << error;
    return keeper.Picture();
}

TEST(ReportImages, EveryImageHoldsThePixelsOfTheFileItNames) {
    ScratchDir dir;
    testsupport::HostRun run =
        testsupport::RunHost({"--frames", "12", "--report", dir.File("report.html")}, dir.Path());
    ASSERT_EQ(run.status, 0) << run.log;
    std::string mimes;
    const std::map<std::string, std::string> images =
        PageImages(ReadFile(dir.File("report.html")), &mimes);
    ASSERT_EQ(images.size(), 20u) << mimes;
    const std::string data = dir.File("MS/OPEN-R/MW/DATA/P/");

    // The BMP files, pixel for pixel.
    int checked = 0;
    for (const auto& image : images) {
        if (image.first.find(".BMP") == std::string::npos) continue;
        SCOPED_TRACE(image.first);
        BmpPixels file;
        ASSERT_TRUE(testsupport::DecodeBmp(ReadFile(data + image.first), &file));
        const pictures::RgbPicture shown = DecodePng(dir, image.second);
        ASSERT_EQ(shown.width, file.width);
        ASSERT_EQ(shown.height, file.height);
        EXPECT_TRUE(shown.rgb == file.rgb);
        ++checked;
    }
    EXPECT_EQ(checked, 13);

    // The raw dump: its colour image is LAYER_H.BMP, each band its own
    // sub-rows, the detail bands spread over 0 to 255.
    BmpPixels layer;
    ASSERT_TRUE(testsupport::DecodeBmp(ReadFile(data + "LAYER_H.BMP"), &layer));
    const pictures::RgbPicture colour = DecodePng(dir, images.at("LAYER_H.RAW: colour"));
    EXPECT_TRUE(colour.rgb == layer.rgb);
    const std::string raw = ReadFile(data + "LAYER_H.RAW");
    const int32_t width = 160, height = 120;
    ASSERT_EQ(raw.size(), 6u * width * height);
    const char* const names[6] = {"Y", "Cr", "Cb", "V", "H", "D"};
    for (int band = 0; band < 6; ++band) {
        SCOPED_TRACE(names[band]);
        std::vector<uint8_t> samples;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                samples.push_back(static_cast<uint8_t>(raw[(6 * y + band) * width + x]));
        if (band >= 3) {
            const int low = *std::min_element(samples.begin(), samples.end());
            const int high = *std::max_element(samples.begin(), samples.end());
            ASSERT_LT(low, high);
            for (uint8_t& s : samples)
                s = static_cast<uint8_t>((255 * (s - low) + (high - low) / 2) / (high - low));
        }
        const pictures::RgbPicture shown =
            DecodePng(dir, images.at(std::string("LAYER_H.RAW: ") + names[band]));
        ASSERT_EQ(shown.width, width);
        ASSERT_EQ(shown.height, height);
        int differing = 0;
        for (size_t i = 0; i < samples.size(); ++i)
            differing += shown.rgb[3 * i] != samples[i] || shown.rgb[3 * i + 1] != samples[i] ||
                         shown.rgb[3 * i + 2] != samples[i];
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
