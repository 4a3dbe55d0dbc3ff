#include "rig/testing/Reset.h"

#include "files/testing/DirectoryFaults.h"
#include "host/Clock.h"
#include "host/Console.h"
#include "host/Medium.h"
#include "host/ObjectTime.h"
#include "host/Outcomes.h"
#include "host/ServiceManager.h"
#include "host/testing/LogWording.h"
#include "host/testing/Openr.h"
#include "rig/sensor/ImageSensorDevice.h"

namespace host {

void ResetHost() {
    Console::Instance().Reset();
    SetLogWording(nullptr);
    ResetOutcomes();
    SetMediumDirectory(DEFAULT_MEDIUM_DIRECTORY);
    ResetOpenrTesting();
    ResetImageSensor();
    InstallImageSensor();
    ClearDirectoryFaults();
    Clock::Instance().Reset();
    SetMediumModel(MediumModel());
    ServiceManager::Instance().ForgetConnections();
}

}  // namespace host
