// The runner's colour tables: the camera detecting with a table file in
// place of the object's (--color-table), and the object's own table saved
// as it handed it over (--save-color-table).
#ifndef VEDROLUX_TOOLS_RUNNER_COLORTABLES_H
#define VEDROLUX_TOOLS_RUNNER_COLORTABLES_H

#include <memory>
#include <string>

#include "rig/sensor/ImageSensorDevice.h"
#include "rig/FrameSource.h"
#include "tools/runner/Options.h"

namespace runner {

// With --color-table, reads and checks the file and puts a source that
// detects with it around `source`. False with "FILE: reason".
bool UseColorTable(const RunnerOptions& options, std::unique_ptr<rig::FrameSource>* source,
                   std::string* error);

// With --save-color-table, after the object's initialisation: writes the
// record as it stood at OPENR::SetCdtVectorData of `sensor`. False with
// "FILE: reason", also when the object never called it; `error` is empty
// otherwise.
bool SaveColorTable(const RunnerOptions& options, const rig::sensor::ImageSensorDevice& sensor,
                    std::string* error);

}  // namespace runner

#endif
