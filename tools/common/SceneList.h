// What --list-scenes prints: each built-in scene's name and what it shows.
#ifndef VEDROLUX_TOOLS_COMMON_SCENELIST_H
#define VEDROLUX_TOOLS_COMMON_SCENELIST_H

#include <string>

namespace common {

// "ball      a pink ball ...\n", a line a scene, the names in a column; the
// default marked.
std::string SceneList();

}  // namespace common

#endif
