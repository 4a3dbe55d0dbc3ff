// One camera frame as it lies in shared memory: a 192-byte header, four
// 32-byte layer records and the layers' samples. Read in place, byte by byte.
#ifndef VEDROLUX_INTAKE_OFBKIMAGEVECTORDATA_H
#define VEDROLUX_INTAKE_OFBKIMAGEVECTORDATA_H

#include <stdint.h>

// Never constructed: only the address of a block's first byte.
struct OFbkImageVectorData;

const int LAYER_H = 0;
const int LAYER_M = 1;
const int LAYER_L = 2;
const int LAYER_C = 3;
const int LAYER_COUNT = 4;

const int32_t LAYER_FORMAT_YCRCB = 19;
const int32_t LAYER_FORMAT_CDT = 20;
const int32_t LAYER_FORMAT_YCRCB_DETAIL = 24;

const int32_t BAND_Y = 0;
const int32_t BAND_CR = 1;
const int32_t BAND_CB = 2;
const int32_t BAND_CDT = 3;
const int32_t BAND_VDETAIL = 4;
const int32_t BAND_HDETAIL = 5;
const int32_t BAND_DDETAIL = 6;

const int32_t FBK_HEADER_SIZE = 192;
const int32_t FBK_LAYER_INFO_SIZE = 32;
// Header plus the four layer records: the least a block can be.
const int32_t FBK_RECORDS_END = FBK_HEADER_SIZE + LAYER_COUNT * FBK_LAYER_INFO_SIZE;

// Byte offsets of the fields of a layer record.
const int FBK_INFO_FORMAT = 0;
const int FBK_INFO_FRAME_NUMBER = 8;
const int FBK_INFO_DATA_OFFSET = 12;
const int FBK_INFO_WIDTH = 20;
const int FBK_INFO_HEIGHT = 24;

// The fields of one layer record the system reads, decoded from its bytes.
struct FbkLayerInfo {
    int32_t format;
    uint32_t frameNumber;
    int32_t dataOffset;
    int32_t width;
    int32_t height;
};

// Address of the record of `layer` (0 to 3): block + 192 + 32 * layer.
const uint8_t* LayerRecord(const OFbkImageVectorData* block, int layer);
// Decodes the little-endian fields of the record at `record`.
FbkLayerInfo ReadLayerInfo(const uint8_t* record);
// First data byte of `layer`: block + its record's dataOffset. The offset is
// not checked against the block's region.
const uint8_t* LayerPixels(const OFbkImageVectorData* block, int layer);

// Bands in each row of a layer of this format, one sub-row of width bytes
// each (3, 6 or 1); 0 for a format the system does not know.
int32_t LayerBandsPerRow(int32_t format);

#endif
