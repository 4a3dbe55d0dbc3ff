// The image sensor's work a row at a time, in integer loops the compiler
// vectorises: the colour conversion, LAYER_H's six sub-rows and the halving
// into the smaller layers. Each gives the bytes of the plain per-pixel
// synthesis (FrameSynthesis.cpp), which the tests hold it to.
#ifndef VEDROLUX_RIG_SENSOR_SYNTHESISROWS_H
#define VEDROLUX_RIG_SENSOR_SYNTHESISROWS_H

#include <cstddef>
#include <cstdint>

namespace rig::sensor {

// RgbToYCrCb of `width` pixels of `rgb` into `ys`, `crs` and `cbs`.
void ConvertRow(const uint8_t* rgb, size_t width, uint8_t* ys, uint8_t* crs, uint8_t* cbs);

// The conversion of two rows of the picture, each 2 * width pixels.
struct ConvertedRows {
    const uint8_t* y[2];
    const uint8_t* cr[2];
    const uint8_t* cb[2];
};

// LAYER_H's sub-rows Y, Cr, Cb and the vertical, horizontal and diagonal
// details of one row of `width` samples, in `subRows` (width apart), from
// the picture's rows above and below.
void HighLayerRow(const ConvertedRows& rows, size_t width, uint8_t* subRows);

// Each of `width` samples the rounded mean of the 2 x 2 samples of two rows
// of twice the width.
void HalveRow(const uint8_t* upper, const uint8_t* lower, size_t width, uint8_t* to);

}  // namespace rig::sensor

#endif
