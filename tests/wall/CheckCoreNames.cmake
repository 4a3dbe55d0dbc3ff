# The emulated system's core names no object and no device: its compiled
# code (FILES, comma-separated: archives and object files), debug records
# stripped with STRIP, holds no "vedrolux" in any case, no service of the
# camera and none of the camera's frame times.
string(REPLACE "," ";" files "${FILES}")
set(forbidden
  "[Vv][Ee][Dd][Rr][Oo][Ll][Uu][Xx]" "FbkImageSensor" "OFbkImageVectorData" "FrameTime"
  "FirstFrameAtOrAfter")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(faults 0)
set(index 0)
foreach(path ${files})
  math(EXPR index "${index} + 1")
  get_filename_component(name "${path}" NAME)
  set(stripped "${WORK_DIR}/${index}-${name}")
  execute_process(COMMAND "${STRIP}" --strip-debug -o "${stripped}" "${path}"
    RESULT_VARIABLE status ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${STRIP} failed on ${path}: ${output}")
  endif()
  foreach(pattern ${forbidden})
    file(STRINGS "${stripped}" found REGEX "${pattern}")
    if(found)
      list(GET found 0 first)
      message("${name} holds \"${first}\" (matching ${pattern})")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "the core names an object or a device ${faults} times")
endif()
