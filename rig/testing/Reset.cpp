/*
 * Clears the directory and OPENR controls, then resets the image sensor before installing it.
 */
#include "rig/testing/Reset.h"

#include "files/testing/DirectoryFaults.h"
#include "host/testing/Openr.h"
#include "rig/sensor/ImageSensorDevice.h"

namespace rig {

void PrepareTestSystem() {
    files::ClearDirectoryFaults();
    host::ResetOpenrTesting();
    sensor::ResetImageSensor();
    sensor::InstallImageSensor();
}

}  // namespace rig
