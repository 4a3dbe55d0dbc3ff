// The primitives of the emulated robot: the one image sensor and where its
// colour detection tables come from (OPENR::OpenPrimitive and the three
// OPENR:: table operations are implemented in host/OPENR.cpp).
#ifndef VEDROLUX_RIG_SENSOR_IMAGESENSOR_H
#define VEDROLUX_RIG_SENSOR_IMAGESENSOR_H

#include <cstddef>

#include "platform/Types.h"

namespace rig::sensor {

// The locator the image sensor is opened by, and the identifier it gets.
extern const char* const IMAGE_SENSOR_LOCATOR;
const PrimitiveId IMAGE_SENSOR_ID = 0x1001;

// The layout of a colour detection table record, as the platform writes it:
// stated apart from the object's declarations (camera/CdtVectorData.h) on
// purpose, as the platform's side, so that a mistake in the object's
// reading of the record is not repeated by the host that checks it.
const size_t CDT_RECORD_BYTES = 1344;
// 4096: one memory page; regions are whole pages.
const size_t CDT_PAGE_BYTES = 4096;
const int32_t CDT_KIND_TABLE = 1028;
const int32_t CDT_KIND_CHANNEL_RECORD = 21;
const int32_t CDT_FIRST_CHANNEL = 192;
const int32_t CDT_CHANNEL_BYTES = 144;
const int32_t CDT_CHANNELS = 8;

}  // namespace rig::sensor

#endif
