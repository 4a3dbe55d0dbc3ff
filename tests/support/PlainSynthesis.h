// The emulated sensor's synthesis by its plainest reading, a pixel and a
// sample at a time, into a block laid out by FbkBuilder: the reference the
// tests hold rig::sensor::SynthesizeFrame to, byte for byte.
#ifndef VEDROLUX_TESTS_SUPPORT_PLAINSYNTHESIS_H
#define VEDROLUX_TESTS_SUPPORT_PLAINSYNTHESIS_H

#include <cstdint>
#include <vector>

#include "pictures/Picture.h"
#include "rig/sensor/ColorTable.h"

namespace testsupport {

// The block of the frame delivered after `frameIndex` others, made from a
// picture of twice a checked frame size, LAYER_C through `table`.
std::vector<uint8_t> SynthesizeFramePlainly(const pictures::RgbPicture& picture,
                                            const rig::sensor::ColorTable& table,
                                            int64_t frameIndex);

}  // namespace testsupport

#endif
