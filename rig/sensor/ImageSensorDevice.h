// The camera rig's image sensor as a device of the emulated system: it
// registers under its locator (host/Primitives.h) and takes the colour
// detection table calls, installing a table's channels in the sensor.
#ifndef VEDROLUX_RIG_SENSOR_IMAGESENSORDEVICE_H
#define VEDROLUX_RIG_SENSOR_IMAGESENSORDEVICE_H

#include <cstdint>
#include <vector>

namespace rig::sensor {

// Registers the image sensor with the system; again is harmless.
void InstallImageSensor();

// Copies of the record's 1344 bytes: as the last OPENR::NewCdtVectorData
// wrote it, and as it stood when OPENR::SetCdtVectorData was last called
// (also when that call was made to fail). Empty until such a call.
const std::vector<uint8_t>& RecordAfterNew();
const std::vector<uint8_t>& RecordAtSet();

// Forgets the copies and empties the sensor's table; the table regions
// made stay what they are.
void ResetImageSensor();

}  // namespace rig::sensor

#endif
