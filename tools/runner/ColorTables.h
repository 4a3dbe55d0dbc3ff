// The runner's colour tables: the camera detecting with a table file in
// place of the object's (--color-table), and the object's own table saved
// as it handed it over (--save-color-table).
#ifndef VEDROLUX_TOOLS_RUNNER_COLORTABLES_H
#define VEDROLUX_TOOLS_RUNNER_COLORTABLES_H

#include <memory>
#include <string>

#include "rig/FrameSource.h"
#include "tools/runner/Options.h"

namespace runner {

// With --color-table, reads and checks the file and puts a source that
// detects with it around `source`. False with "--color-table FILE: reason".
bool UseColorTable(const RunnerOptions& options, std::unique_ptr<rig::FrameSource>* source,
                   std::string* error);

// With --save-color-table, after the objects' initialisation and before
// anything is made: false with "--save-color-table FILE: no object handed
// over a colour table" when none called OPENR::SetCdtVectorData.
bool CheckColorTableToSave(const RunnerOptions& options, std::string* error);
// With --save-color-table: writes the record as it stood at
// OPENR::SetCdtVectorData. False with "--save-color-table FILE: reason";
// `error` is empty otherwise.
bool SaveColorTable(const RunnerOptions& options, std::string* error);

}  // namespace runner

#endif
