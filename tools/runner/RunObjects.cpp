/*
 * Finds the object images a run names and settles which services are connected. ObjectSearchPath
 * gives one directory order to both ObjectsToLoad and ListObjects, so the listing shows the image
 * that a run would take. A connection table from a file is parsed before any object is loaded,
 * while DefaultConnections needs the services that the objects register in their initialisation.
 * UnconnectedObjects then compares those services with the manager's table, and ConnectionsMade
 * reports what came of it. No state is kept here between calls.
 */
#include "tools/runner/RunObjects.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "files/FileBytes.h"
#include "host/ConnectionTable.h"
#include "host/ModuleFile.h"
#include "host/ObjectLoader.h"
#include "host/ServiceManager.h"
#include "host/System.h"
#include "rig/EmulatedCamera.h"

namespace runner {

namespace {

// Where the kit installs the shipped images, from the directory of its bin/.
const char* const INSTALLED_IMAGES = "lib/vedrolux";
const char* const IMAGE_SUFFIX = ".so";

bool IsDirectory(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Whatever exists and is not a directory counts, and stat follows symbolic links, so a link to an
// image is found and a dangling one is not.
bool IsFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

// The names of the images NAME.so in a directory, sorted.
std::vector<std::string> ImagesIn(const std::string& directory) {
    std::vector<std::string> names;
    DIR* listing = opendir(directory.c_str());
    // A directory that cannot be opened counts as one without images, so a mistyped --object-path
    // shows no error in the listing.
    if (listing == nullptr) return names;
    const std::string suffix = IMAGE_SUFFIX;
    while (const dirent* entry = readdir(listing)) {
        const std::string file = entry->d_name;
        // Strictly longer than the suffix: a file called just ".so" would give an empty object
        // name.
        if (file.size() > suffix.size() &&
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            IsFile(directory + "/" + file))
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    closedir(listing);
    // readdir gives no particular order; sorting keeps the listing the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// Joins for a sentence: "a", "a and b", "a, b and c". No parts give an empty text.
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}

}  // namespace

std::vector<std::string> ObjectSearchPath(const RunnerOptions& options) {
    std::vector<std::string> path = options.objectPaths;
    const std::string own = host::ProgramDirectory();
    path.push_back(own);
    // The last component is swapped for the installed directory: "/opt/kit/bin" gives
    // "/opt/kit/lib/vedrolux". A program directory without a slash, such as "bin", gives
    // "./lib/vedrolux".
    const size_t slash = own.rfind('/');
    const std::string installed =
        (slash == std::string::npos ? std::string(".") : own.substr(0, slash)) + "/" +
        INSTALLED_IMAGES;
    if (IsDirectory(installed)) path.push_back(installed);
    return path;
}

bool ObjectsToLoad(const RunnerOptions& options, std::vector<rig::ObjectToLoad>* objects,
                   std::string* error) {
    const std::vector<std::string> path = ObjectSearchPath(options);
    objects->clear();
    for (const std::string& name : options.objects) {
        std::string found;
        // The first directory that has the file wins, even if the image later turns out not to
        // load; later directories are not tried as a fallback.
        for (const std::string& directory : path) {
            const std::string image = host::ObjectImagePath(directory, name);
            if (IsFile(image)) {
                found = image;
                break;
            }
        }
        if (found.empty()) {
            *error = "--objects: no object image " + name + IMAGE_SUFFIX + " in " + Joined(path);
            return false;
        }
        objects->push_back(rig::ObjectToLoad{name, found});
    }
    return true;
}

std::string ListObjects(const RunnerOptions& options) {
    std::string text;
    // A name seen in an earlier directory is still listed, but being shadowed replaces any other
    // reason in `why`, as --objects would not reach that file at all.
    std::set<std::string> listed;
    for (const std::string& directory : ObjectSearchPath(options)) {
        for (const std::string& name : ImagesIn(directory)) {
            const std::string path = host::ObjectImagePath(directory, name);
            const host::ModuleFile file = host::ReadModuleFile(path);
            // "-" stays in both columns when the image is not opened; an opened image that gives
            // no model shows an empty one.
            std::string model = "-";
            std::string pairs = "-";
            // The file is checked before it is opened: only one without a refusal here goes on to
            // OpenObjectImage.
            std::string why = host::ModuleRefusal(path);
            if (why.empty()) {
                void* handle = nullptr;
                const ObjectImage* image = nullptr;
                const EntryPair* table = nullptr;
                std::string error;
                if (host::OpenObjectImage(path, &handle, &image, &table, &error)) {
                    model = image->executionModel != nullptr ? image->executionModel : "";
                    pairs = std::to_string(image->entryTablePairs);
                    why = host::ImageRefusal(name, *image, -1);
                    // 14 is the length of "object image: ", which would only repeat what the line
                    // already says.
                    if (why.rfind("object image: ", 0) == 0) why.erase(0, 14);
                    host::CloseObjectImage(handle);
                } else {
                    // Cuts "object image PATH: " off the front, as the path has its own column: 13
                    // characters, the path and 2 more, so 22 for a path of 7. The min keeps substr
                    // from throwing when the error is shorter than that.
                    why = error.substr(std::min(error.size(), std::string("object image ").size() +
                                                                   path.size() + 2));
                }
            }
            // --objects takes the first NAME.so on the path, loadable or not.
            if (!listed.insert(name).second)
                why = "an earlier directory's " + name + IMAGE_SUFFIX + " is the one --objects takes";
            text += name + "  " + model + "  " + pairs + "  " +
                    (file.elf ? host::DescribeBuild(file) : "-") + "  " + path +
                    (why.empty() ? "" : "  (not loaded: " + why + ")") + "\n";
        }
    }
    return text;
}

bool RunConnections(const RunnerOptions& options, std::vector<host::Connection>* connections,
                    int* status, std::string* error) {
    connections->clear();
    if (options.connections.empty()) return true;
    // A file missing or unreadable is one of the run's files, as with every
    // option that names one; a line it cannot take is a bad table.
    // 16 MiB: far more than any table of services, far less than the memory
    // a huge file named by mistake would take.
    static const files::FileBound TABLE_BOUND = {size_t(16) << 20,
                                                 "the largest connection table read"};
    std::vector<uint8_t> bytes;
    *status = STATUS_FILES;
    // The status is set ahead of each step that can fail. After a success it is left at
    // STATUS_OPTIONS, so it means something only when false is returned.
    if (files::ReadFileBytes(options.connections, &bytes, error, TABLE_BOUND)) {
        *status = STATUS_OPTIONS;
        if (host::ParseConnectionTable(std::string(bytes.begin(), bytes.end()),
                                       options.connections, connections, error))
            return true;
    }
    *error = "--connections " + *error;
    return false;
}

std::vector<host::Connection> DefaultConnections(const host::System& system) {
    // The camera's type is the third field of its service's name.
    const std::string camera = rig::CAMERA_IMAGE_SERVICE;
    // For a camera service "A.B.T.S" the last dot is at 5 and the one before at 3, which gives
    // ".T" and so the ending ".T.O". The leading dot is kept so that a type merely ending in T
    // does not match. The name must have at least two dots.
    const size_t last = camera.rfind('.');
    const size_t type = camera.rfind('.', last - 1);
    const std::string observerOfType = camera.substr(type, last - type) + ".O";
    std::vector<host::Connection> connections;
    const host::ServiceManager& manager = system.Services();
    for (const host::LoadedObject& object : system.Objects()) {
        for (const std::string& service : manager.ServicesOf(object.oid)) {
            if (service.size() <= observerOfType.size() ||
                service.compare(service.size() - observerOfType.size(), observerOfType.size(),
                                observerOfType) != 0)
                continue;
            // The third field numbers the entries from 1 in the order found, as the size is read
            // before the new one is added.
            connections.push_back(
                host::Connection{camera, service,
                                 "the runner's table:" + std::to_string(connections.size() + 1)});
        }
    }
    return connections;
}

std::vector<std::string> UnconnectedObjects(const host::System& system) {
    const host::ServiceManager& manager = system.Services();
    // Subjects and observers go into one set: an object counts as connected whichever end it is
    // named at.
    std::set<std::string> named;
    for (const host::Connection& connection : manager.Connections()) {
        named.insert(connection.subject);
        named.insert(connection.observer);
    }
    std::vector<std::string> lines;
    for (const host::LoadedObject& object : system.Objects()) {
        const std::vector<std::string> services = manager.ServicesOf(object.oid);
        bool connected = false;
        // One named service is enough. An object without services never enters this loop, so it is
        // reported, with its own wording.
        for (const std::string& service : services) connected = connected || named.count(service) > 0;
        if (connected) continue;
        std::string shown;
        for (const std::string& service : services)
            shown += (shown.empty() ? "" : ", ") + host::ShownName(service);
        lines.push_back("object " + object.name + ": " +
                        (services.empty() ? std::string("it registered no service")
                                          : "none of its services " + shown +
                                                " is in the connection table") +
                        ", so nothing is connected to it");
    }
    return lines;
}

std::vector<std::pair<std::string, std::string>> ConnectionsMade(const host::System& system) {
    std::vector<std::pair<std::string, std::string>> made;
    // MadeConnections, not the Connections used above: an entry in the table need not have been
    // accepted.
    for (const host::Connection& connection : system.Services().MadeConnections())
        made.emplace_back(connection.subject, connection.observer);
    return made;
}

}  // namespace runner
