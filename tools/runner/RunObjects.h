// The objects a run loads and the connection table it gives the service
// manager: the images named by --objects (found beside the runner or in
// --object-path), and --connections or a table made from them.
#ifndef VEDROLUX_TOOLS_RUNNER_RUNOBJECTS_H
#define VEDROLUX_TOOLS_RUNNER_RUNOBJECTS_H

#include <string>
#include <utility>
#include <vector>

#include "host/ConnectionTable.h"
#include "rig/Session.h"
#include "tools/runner/Options.h"

namespace runner {

// Where object images are searched, in order: each --object-path, the
// runner's own directory, then the installed images (lib/vedrolux beside
// the runner's bin/) when that directory is there.
std::vector<std::string> ObjectSearchPath(const RunnerOptions& options);

// The images to load, in load order, each the first NAME.so on the search
// path. False with one line when a name has none, saying where it looked.
bool ObjectsToLoad(const RunnerOptions& options, std::vector<rig::ObjectToLoad>* objects,
                   std::string* error);

// --list-objects: a line for every image on the search path, in the order
// searched: name, execution model, entry table pairs, what it is built for,
// its path, and why it would not be loaded when it would not.
std::string ListObjects(const RunnerOptions& options);

// --connections read and checked line by line; empty without it, the
// runner's own table being made once the objects are initialised. False
// with one line naming the file and the line, and *status: STATUS_FILES
// where the file cannot be read, STATUS_OPTIONS for a line.
bool RunConnections(const RunnerOptions& options, std::vector<host::Connection>* connections,
                    int* status, std::string* error);

// The runner's own table, once every loaded object has registered its
// services: each observer of the camera's image data (a service of the
// camera's type, "X.Y.OFbkImageVectorData.O") of each object in load
// order connected to the camera.
std::vector<host::Connection> DefaultConnections();

// A line for each loaded object none of whose services the service
// manager's table names: "object NAME: none of its services is connected
// (...)".
std::vector<std::string> UnconnectedObjects();

// The connections both ends accepted, subject and observer.
std::vector<std::pair<std::string, std::string>> ConnectionsMade();

}  // namespace runner

#endif
