#include "tools/runner/RunObjects.h"

#include "files/FileBytes.h"
#include "host/ConnectionTable.h"
#include "host/ObjectLoader.h"
#include "rig/EmulatedCamera.h"

namespace runner {

std::vector<rig::ObjectToLoad> ObjectsToLoad(const RunnerOptions& options) {
    const std::string directory =
        options.objectPath.empty() ? host::ProgramDirectory() : options.objectPath;
    std::vector<rig::ObjectToLoad> objects;
    for (const std::string& name : options.objects)
        objects.push_back(rig::ObjectToLoad{name, host::ObjectImagePath(directory, name)});
    return objects;
}

std::string ShippedObserver(const std::string& object) {
    if (object == "vedrolux") return "Vedrolux.Image.OFbkImageVectorData.O";
    if (object == "recorder") return "Recorder.Image.OFbkImageVectorData.O";
    return "";
}

bool RunConnections(const RunnerOptions& options, std::vector<host::Connection>* connections,
                    int* status, std::string* error) {
    if (!options.connections.empty()) {
        // A file missing or unreadable is one of the run's files, as with
        // every option that names one; a line it cannot take is a bad table.
        std::vector<uint8_t> bytes;
        *status = STATUS_FILES;
        if (files::ReadFileBytes(options.connections, &bytes, error)) {
            *status = STATUS_OPTIONS;
            if (host::ParseConnectionTable(std::string(bytes.begin(), bytes.end()),
                                           options.connections, connections, error))
                return true;
        }
        *error = "--connections " + *error;
        return false;
    }
    connections->clear();
    for (const std::string& name : options.objects) {
        const std::string observer = ShippedObserver(name);
        if (observer.empty()) continue;
        connections->push_back(
            host::Connection{rig::CAMERA_IMAGE_SERVICE, observer,
                             "the runner's table:" + std::to_string(connections->size() + 1)});
    }
    return true;
}

}  // namespace runner
