# Runs the light meter and the light log with the kit's RUNNER (through
# EMULATOR, '|' between its words, when given), their images
# in IMAGES, for five frames at once: with TABLE, the log prints a line for
# every level the meter published, each frame's number one more than the
# last's; without, the runner's own table connects only the meter (an
# observer of the camera) and says the log is connected to nothing.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(args --object-path "${IMAGES}" --objects lightmeter,lightlog --instant --frames 5
  --medium "${WORK_DIR}/MS" --frame-log "${WORK_DIR}/frames.jsonl")
if(TABLE)
  list(APPEND args --connections "${TABLE}")
endif()
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} "${RUNNER}" ${args} WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE status OUTPUT_VARIABLE console ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the runner ended with ${status}:\n${log}")
endif()
file(STRINGS "${WORK_DIR}/frames.jsonl" header LIMIT_COUNT 1)
if(TABLE)
  foreach(frame 1 2 3 4 5)
    if(NOT console MATCHES "light ${frame}: level [0-9]+, smoothed [0-9]+\\.[0-9][0-9], brightest [0-9]+, missed 0\n")
      message(FATAL_ERROR "no line for frame ${frame}:\n${console}")
    endif()
  endforeach()
  if(NOT header MATCHES "\"observer\":\"Lightlog.Level.LightLevel.O\"")
    message(FATAL_ERROR "the frame log's header does not list the meter to the log:\n${header}")
  endif()
else()
  if(NOT console STREQUAL "")
    message(FATAL_ERROR "the log printed with nothing connected to it:\n${console}")
  endif()
  if(NOT log MATCHES "^vedrolux-host: object lightlog: none of its services \"Lightlog.Level.LightLevel.O\" is in the connection table, so nothing is connected to it\n")
    message(FATAL_ERROR "no line says the log is connected to nothing:\n${log}")
  endif()
  if(NOT log MATCHES "lightmeter: handled 5,")
    message(FATAL_ERROR "the meter did not get the camera's frames:\n${log}")
  endif()
endif()
message("${console}${log}")
