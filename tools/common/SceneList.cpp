/*
 * Builds the scene listing in two passes over the names: the first finds the longest, the second
 * pads each name to two columns past it, then adds its description.
 */
#include "tools/common/SceneList.h"

#include <algorithm>

#include "sources/InputKinds.h"

namespace common {

std::string SceneList() {
    size_t width = 0;
    for (const std::string& name : sources::SceneNames()) width = std::max(width, name.size());
    std::string list;
    for (const std::string& name : sources::SceneNames()) {
        list += name + std::string(width + 2 - name.size(), ' ') + sources::SceneDescription(name);
        if (name == sources::DEFAULT_SCENE) list += " (the default)";
        list += "\n";
    }
    return list;
}

}  // namespace common
