# Test controls live in the tests' own library: no production library or
# tool defines one, and no production file includes a testing/ header.
# The controls are the functions the testing/ headers of FOLDERS declare
# and every function CONTROLS (the test controls' archive) defines; each
# declared one must be defined there, or the check would look for nothing.
# PRODUCTION: comma-separated archives, object files and executables.
string(REPLACE "," ";" production "${PRODUCTION}")
string(REPLACE "," ";" folders "${FOLDERS}")
set(faults 0)

# Functions defined as nm gives them, demangled: "T name(arguments)" a line
# (W for a weak one).
function(defined_functions result)
  set(text "")
  foreach(path ${ARGN})
    execute_process(COMMAND "${NM}" -C --defined-only "${path}"
      RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${NM} failed on ${path}: ${error}")
    endif()
    string(REGEX MATCHALL "[0-9a-f]+ [TW] [^\n]*" lines "${output}")
    foreach(line ${lines})
      string(REGEX REPLACE "^[0-9a-f]+ " "" line "${line}")
      string(APPEND text "${line}\n")
    endforeach()
  endforeach()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

function(escape_regex text result)
  string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" escaped "${text}")
  set(${result} "${escaped}" PARENT_SCOPE)
endfunction()

defined_functions(controls_text "${CONTROLS}")
defined_functions(production_text ${production})

# The names the testing/ headers declare, and the production files that
# include such a header.
set(declared "")
foreach(folder ${folders})
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(path ${sources})
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${path}")
    if(name MATCHES "/testing/")
      if(name MATCHES "[.]h$")
        file(STRINGS "${path}" lines REGEX "^[^/#]*[A-Za-z0-9_>&*][ \t]+[&*]*[A-Za-z_][A-Za-z0-9_]*\\(")
        foreach(line ${lines})
          string(REGEX MATCH "[A-Za-z0-9_>&*][ \t]+[&*]*([A-Za-z_][A-Za-z0-9_]*)\\(" found "${line}")
          list(APPEND declared "${CMAKE_MATCH_1}")
        endforeach()
      endif()
    else()
      file(STRINGS "${path}" includes REGEX "^#include \"[^\"]*/testing/")
      foreach(line ${includes})
        message("${name}, a production file, includes a test control: ${line}")
        math(EXPR faults "${faults} + 1")
      endforeach()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES declared)
if(NOT declared)
  message(FATAL_ERROR "no test control declared under ${FOLDERS}: the check has nothing to look for")
endif()

# Every declared control is the test controls' own.
foreach(control ${declared})
  if(NOT controls_text MATCHES "(^|\n)T ([^\n(]*::)?${control}\\(")
    message("${control}, declared in a testing/ header, is not defined in the test controls")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()

# The functions the test controls define, by their qualified names.
string(REGEX MATCHALL "T [^\n(]+\\(" defined "${controls_text}")
set(qualified "")
foreach(entry ${defined})
  string(REGEX REPLACE "^T (.*)\\($" "\\1" entry "${entry}")
  list(APPEND qualified "${entry}")
endforeach()

foreach(control ${declared})
  if(production_text MATCHES "(^|\n)[TW] ([^\n(]*::)?${control}\\(")
    message("a production library or tool defines ${control}, a test control")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
foreach(control ${qualified})
  escape_regex("${control}" pattern)
  if(production_text MATCHES "(^|\n)[TW] ${pattern}\\(")
    message("a production library or tool defines ${control}, which the test controls define")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()

list(LENGTH declared count)
message("${count} test controls declared: ${declared}")
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} test controls outside the tests' library")
endif()
