# The host's folders in layers, each including only those below it, so that
# nothing imports in a circle: the core (host/) includes no rig, no source
# and no picture code; the rig (rig/) no frame source; the rig's sensor
# (rig/sensor/) not the rig's top (camera, session); the frame sources
# (sources/) nothing of what follows or shows a run or of the tools; what
# follows a run (follow/) nothing of what shows one (show/).
# LAYERS: "folder:forbidden-prefix|forbidden-prefix" entries, comma-separated.
string(REPLACE "," ";" layers "${LAYERS}")
set(faults 0)
foreach(layer ${layers})
  string(REPLACE ":" ";" parts "${layer}")
  list(GET parts 0 folder)
  list(GET parts 1 forbidden)
  string(REPLACE "|" ";" forbidden "${forbidden}")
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
  message(FATAL_ERROR "${faults} includes against the layers")
endif()
