# The host's folders in layers, each including only those below it, so that
# nothing imports in a circle: the core (host/) includes no rig, no source
# and no picture code; the rig (rig/) no frame source; the rig's sensor
# (rig/sensor/) not the rig's top (camera, session); the frame sources
# (sources/) nothing of what follows or shows a run or of the tools; what
# follows a run (follow/) nothing of what shows one (show/).
# LAYERS: "folder:forbidden-prefix|forbidden-prefix" entries, comma-separated.
# REACHES: "target:own-folder|own-folder:reached-folder|reached-folder"
# entries, comma-separated: what the include path of each host library or
# program reaches (tests/wall/CMakeLists.txt works it out from the
# declarations). A target whose own folders hold a layer's folder may reach
# none of what the layer forbids, so that the build's walls keep to the
# layers as the includes do.
cmake_minimum_required(VERSION 3.20)
string(REPLACE "," ";" layers "${LAYERS}")
string(REPLACE "," ";" reaches "${REACHES}")
set(faults 0)
foreach(layer ${layers})
  string(REPLACE ":" ";" parts "${layer}")
  list(GET parts 0 folder)
  list(GET parts 1 forbidden)
  string(REPLACE "|" ";" forbidden "${forbidden}")
  foreach(reach ${reaches})
    string(REPLACE ":" ";" parts "${reach}")
    list(GET parts 0 target)
    list(GET parts 1 own)
    list(GET parts 2 reached)
    string(REPLACE "|" ";" own "${own}")
    string(REPLACE "|" ";" reached "${reached}")
    if(NOT folder IN_LIST own)
      continue()
    endif()
    foreach(prefix ${forbidden})
      foreach(path ${reached})
        string(FIND "${path}/" "${prefix}" at)
        string(FIND "${prefix}" "${path}/" within)
        if(at EQUAL 0 OR within EQUAL 0)
          message("${target}, of ${folder}/, reaches ${path}/ through its folders and links")
          math(EXPR faults "${faults} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(path ${files})
    file(STRINGS "${path}" includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
      foreach(prefix ${forbidden})
        string(FIND "${header}" "${prefix}" at)
        if(at EQUAL 0)
          file(RELATIVE_PATH name "${SOURCE_DIR}" "${path}")
          message("${name} includes ${header}")
          math(EXPR faults "${faults} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} includes or reaches against the layers")
endif()
