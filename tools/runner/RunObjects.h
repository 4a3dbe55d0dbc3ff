// The objects a run loads and the connection table it gives the service
// manager: the images named by --objects (found beside the runner or in
// --object-path), and --connections or a table made from them.
#ifndef VEDROLUX_TOOLS_RUNNER_RUNOBJECTS_H
#define VEDROLUX_TOOLS_RUNNER_RUNOBJECTS_H

#include <string>
#include <vector>

#include "host/ConnectionTable.h"
#include "rig/Session.h"
#include "tools/runner/Options.h"

namespace runner {

// The images to load, in load order.
std::vector<rig::ObjectToLoad> ObjectsToLoad(const RunnerOptions& options);

// The observer service of an object that ships with this system, by which
// the runner's own table connects it to the camera; empty for any other.
std::string ShippedObserver(const std::string& object);

// --connections read and checked line by line, or the runner's own table:
// each loaded shipped object's observer connected to the camera's image
// service. False with one line naming the file and the line, and *status:
// STATUS_FILES where the file cannot be read, STATUS_OPTIONS for a line.
bool RunConnections(const RunnerOptions& options, std::vector<host::Connection>* connections,
                    int* status, std::string* error);

}  // namespace runner

#endif
