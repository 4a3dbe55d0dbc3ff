# Compiles an object's PROBE against a copy of platform/ (in WORK_DIR)
# in which HEADER has FROM replaced by TO: the compile must fail, and its
# error (-Wfatal-errors: the first) must stand at the probe's check NAMED.
# FROM and TO may hold several changes, "<and>" between them; "<semicolon>"
# and "<newline>" stand for ";" and a line's end.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${WORK_DIR}")
file(COPY "${SOURCE_DIR}/platform" DESTINATION "${WORK_DIR}")
file(READ "${WORK_DIR}/${HEADER}" text)
# The changes are made on the text with its semicolons as "<semicolon>".
string(REPLACE ";" "<semicolon>" text "${text}")
string(REPLACE "<and>" ";" froms "${FROM}")
string(REPLACE "<and>" ";" tos "${TO}")
foreach(from to IN ZIP_LISTS froms tos)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${HEADER} has no \"${from}\" to change: the case is out of date")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
endforeach()
string(REPLACE "<semicolon>" ";" text "${text}")
string(REPLACE "<newline>" "\n" text "${text}")
file(WRITE "${WORK_DIR}/${HEADER}" "${text}")
execute_process(COMMAND "${COMPILER}" -std=c++98 -pedantic -fno-exceptions -fno-rtti
    -Wfatal-errors -fsyntax-only -I "${WORK_DIR}" "${PROBE}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "the probe compiled against ${HEADER} changed:\n${text}")
endif()
if(NOT output MATCHES "PROBE\\(${NAMED},")
  message(FATAL_ERROR "the probe's first error is not at its check ${NAMED}:\n${output}")
endif()
message("${output}")
