/*
 * Decodes one frame block into named pictures and notes why a layer gives none. DecodeFrameBlock
 * checks that a layer lies in the block and has pixels before its bands are read; the helpers rely
 * on this and do not repeat it. LAYER_C goes to Channels, the other layers to Colour, and LAYER_H
 * then also to Bands for its grey bands and rebuilt luminance. Bands and Channels append to the
 * one FramePictures, so pictures and refusals each come out in layer order.
 */
#include "show/FramePictures.h"

#include <cstdio>
#include <cstring>

#include "imagefile/BmpWriter.h"
#include "intake/FbkBandView.h"
#include "intake/LayerCheck.h"
#include "intake/OFbkImageVectorData.h"
#include "show/RawDump.h"

namespace show {

namespace {

// Indexed by the layer number, so the order must follow the LAYER_ constants.
const char* const LAYER_NAMES[LAYER_COUNT] = {"LAYER_H", "LAYER_M", "LAYER_L", "LAYER_C"};
// One bit of a LAYER_C sample for each channel, and also the number of frequencies TagLine prints.
const int CHANNEL_BITS = 8;

// The band's samples, rows top first, without the bytes between rows.
std::vector<uint8_t> BandSamples(const FbkBandView& view) {
    std::vector<uint8_t> samples(static_cast<size_t>(view.width) * view.height);
    // With width 4 and skip 20, row 2 starts at byte 48 of the band and lands at sample 8.
    const size_t stride = static_cast<size_t>(view.width) + view.skip;
    for (int32_t y = 0; y < view.height; ++y)
        std::memcpy(&samples[static_cast<size_t>(y) * view.width], view.pointer + stride * y,
                    static_cast<size_t>(view.width));
    return samples;
}

// The layer's colour as the object's BmpWriter converts it; false when the
// layer holds no Y, Cr and Cb bands.
bool Colour(const OFbkImageVectorData* block, int layer, LayerPicture* picture) {
    const FbkBandView y = BandView(block, layer, BAND_Y);
    const FbkBandView cr = BandView(block, layer, BAND_CR);
    const FbkBandView cb = BandView(block, layer, BAND_CB);
    // A null pointer marks a band the layer does not hold. Leaving before the picture is filled
    // lets the caller drop it.
    if (y.pointer == nullptr || cr.pointer == nullptr || cb.pointer == nullptr) return false;
    picture->name = std::string(LAYER_NAMES[layer]) + ".png";
    picture->width = y.width;
    picture->height = y.height;
    picture->channels = 3;
    picture->pixels.resize(3 * static_cast<size_t>(y.width) * y.height);
    BmpWriter writer;
    const size_t stride = static_cast<size_t>(y.width) + y.skip;
    for (int32_t row = 0; row < y.height; ++row) {
        for (int32_t column = 0; column < y.width; ++column) {
            // One offset serves all three bands, so Cr and Cb must have the width and skip of Y.
            const size_t at = stride * row + column;
            uint8_t* rgb = &picture->pixels[3 * (static_cast<size_t>(row) * y.width + column)];
            writer.YCrCbToRGB(y.pointer[at], cr.pointer[at], cb.pointer[at], rgb[0], rgb[1],
                              rgb[2]);
        }
    }
    return true;
}

// The samples come by value: Bands passes a copy of those it still needs for the dump, while
// finished pixels are moved in.
LayerPicture Grey(const std::string& name, int32_t width, int32_t height,
                  std::vector<uint8_t> pixels) {
    LayerPicture picture = {name, width, height, 1, std::move(pixels)};
    return picture;
}

// LAYER_H's bands and, with its detail bands, the rebuilt luminance: the
// layer's rows are its raw dump, decoded as vedrolux-raw decodes one.
void Bands(const OFbkImageVectorData* block, FramePictures* out) {
    static const char* const FILES[RAW_BANDS] = {"y.png", "cr.png", "cb.png",
                                                 "v.png", "h.png",  "d.png"};
    // Names, band numbers and the dump's rows share this order; index 3, the vertical detail, is
    // tested below to tell whether there is detail.
    static const int32_t NUMBERS[RAW_BANDS] = {BAND_Y,       BAND_CR,      BAND_CB,
                                               BAND_VDETAIL, BAND_HDETAIL, BAND_DDETAIL};
    FbkBandView views[RAW_BANDS] = {
        BandView(block, LAYER_H, NUMBERS[0]), BandView(block, LAYER_H, NUMBERS[1]),
        BandView(block, LAYER_H, NUMBERS[2]), BandView(block, LAYER_H, NUMBERS[3]),
        BandView(block, LAYER_H, NUMBERS[4]), BandView(block, LAYER_H, NUMBERS[5])};
    std::vector<uint8_t> samples[RAW_BANDS];
    for (int band = 0; band < RAW_BANDS; ++band) {
        if (views[band].pointer == nullptr) continue;
        samples[band] = BandSamples(views[band]);
        out->pictures.push_back(
            Grey(FILES[band], views[band].width, views[band].height, samples[band]));
    }
    // A format of three bands has no detail to rebuild from.
    if (views[3].pointer == nullptr) return;
    const int32_t width = views[0].width, height = views[0].height;
    // The dump interleaves the bands row by row: with width 4, row 1 of band 2 starts at (1 * 6 +
    // 2) * 4 = 32. The size of Y is taken for all six bands.
    std::vector<uint8_t> dump(static_cast<size_t>(RAW_BANDS) * width * height);
    for (int32_t row = 0; row < height; ++row)
        for (int band = 0; band < RAW_BANDS; ++band)
            std::memcpy(&dump[(static_cast<size_t>(row) * RAW_BANDS + band) * width],
                        &samples[band][static_cast<size_t>(row) * width],
                        static_cast<size_t>(width));
    RawImages images;
    std::string error;
    // A refusal here costs only the rebuilt picture; the grey bands are already in the list.
    if (!DecodeRawDump(dump, RawSize{width, height}, &images, &error)) {
        out->refused.push_back("LAYER_H: the luminance is not rebuilt: " + error);
        return;
    }
    out->pictures.push_back(
        Grey("LAYER_HR.png", images.rebuiltWidth, images.rebuiltHeight, std::move(images.rebuilt)));
}

// White where the channel's bit is set in LAYER_C, as the object's channel images.
void Channels(const OFbkImageVectorData* block, FramePictures* out) {
    const FbkBandView cdt = BandView(block, LAYER_C, BAND_CDT);
    if (cdt.pointer == nullptr) {
        out->refused.push_back("LAYER_C: no colour detection band (format " +
                               std::to_string(ReadLayerInfo(LayerRecord(block, LAYER_C)).format) +
                               ")");
        return;
    }
    const std::vector<uint8_t> samples = BandSamples(cdt);
    // A sample of 5 has bits 0 and 2 set, so it is white in LAYER_C0.png and LAYER_C2.png and
    // black in the other six.
    for (int bit = 0; bit < CHANNEL_BITS; ++bit) {
        std::vector<uint8_t> pixels(samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            pixels[i] = (samples[i] & (1u << bit)) != 0 ? 255 : 0;
        out->pictures.push_back(Grey("LAYER_C" + std::to_string(bit) + ".png", cdt.width,
                                     cdt.height, std::move(pixels)));
    }
}

}  // namespace

FramePictures DecodeFrameBlock(const std::vector<uint8_t>& bytes) {
    FramePictures out;
    // Only a cast: the block is not read through it until the size test in the loop has passed.
    const OFbkImageVectorData* block = reinterpret_cast<const OFbkImageVectorData*>(bytes.data());
    // The size is tested before LayerFitsRegion is called, so the layer records are there to be
    // read. A refused layer does not end the loop, and the others are still decoded.
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        const std::string name = LAYER_NAMES[layer];
        if (bytes.size() < static_cast<size_t>(FBK_RECORDS_END) ||
            !LayerFitsRegion(block, bytes.size(), layer)) {
            out.refused.push_back(name + ": does not lie within the block's " +
                                  std::to_string(bytes.size()) + " bytes");
            continue;
        }
        const FbkLayerInfo info = ReadLayerInfo(LayerRecord(block, layer));
        // Without this, a layer of width 0 would have BandSamples index an empty vector.
        if (info.width == 0 || info.height == 0) {
            out.refused.push_back(name + ": has no pixels");
            continue;
        }
        if (layer == LAYER_C) {
            Channels(block, &out);
            continue;
        }
        LayerPicture colour;
        if (Colour(block, layer, &colour)) {
            out.pictures.push_back(std::move(colour));
        } else {
            out.refused.push_back(name + ": no Y, Cr and Cb bands (format " +
                                  std::to_string(ReadLayerInfo(LayerRecord(block, layer)).format) +
                                  ")");
        }
        // Runs even when Colour has refused the layer, since Bands skips missing bands one by one.
        if (layer == LAYER_H) Bands(block, &out);
    }
    // The tag is read apart from the layers, so it is tried even when every layer was refused.
    out.tagRead = follow::ReadFrameTag(bytes, &out.tag);
    return out;
}

std::string TagLine(const follow::FrameTag& tag) {
    // With 32-bit values the fixed text and two hex numbers take at most 53 characters and eight
    // frequencies at most 96, so 150 bytes with the terminator.
    char line[160];
    int length = std::snprintf(line, sizeof line, "FrameNumber %x FieldCounter %x ColorFreq ",
                               tag.frameNumber, tag.fieldCounter);
    // Each number is written over the previous terminator, and the space after the last one stays.
    for (int channel = 0; channel < CHANNEL_BITS; ++channel)
        length += std::snprintf(line + length, sizeof line - length, "%d ", tag.colorFreq[channel]);
    return line;
}

}  // namespace show
