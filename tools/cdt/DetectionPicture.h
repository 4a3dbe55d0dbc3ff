// A channel's detection drawn over a marked frame: LAYER_M's samples in
// their colours, each 4 x 4 pixels (the picture's size), with target
// samples detected tinted green, target samples missed magenta and other
// samples detected (false positives) red; ignored samples, which are not
// judged, grey (their luminance alone), whether detected or not; other
// samples not detected keep their colour. Under it, a legend.
#ifndef VEDROLUX_TOOLS_CDT_DETECTIONPICTURE_H
#define VEDROLUX_TOOLS_CDT_DETECTIONPICTURE_H

#include "pictures/Picture.h"
#include "rig/sensor/ColorTable.h"
#include "tools/cdt/MarkedFrame.h"

namespace cdt {

// Pixels per LAYER_M sample, either way.
const int32_t DETECTION_SCALE = 4;

pictures::RgbPicture DetectionPicture(const MarkedFrame& frame,
                                      const rig::sensor::ColorChannel& channel);

// The picture with the legend under it: a swatch and a name for each tint
// ("TARGET FOUND", "TARGET MISSED", "FALSE POSITIVE", "IGNORED"), widened
// with the legend's grey where the picture is narrower than it.
pictures::RgbPicture WithDetectionLegend(const pictures::RgbPicture& picture);

}  // namespace cdt

#endif
