# Checks an object's platform contract, the lines "//| kind | name | ..." of
# its probe (PROBE; see cmake/PlatformContract.cmake), against what its files
# (OBJECTS, comma-separated) need, with NM:
# - every symbol they leave undefined is a function of the contract, a name
#   of RUNTIME (the C library and C++ runtime of a C++98 robot, one name a
#   line), added by the target or the build on its own (see below), or
#   defined by another of the object's files; any other platform or runtime
#   name fails, naming the files that call it;
# - every function of the contract is left undefined by them, and every name
#   of kind "defined" is defined by them: the contract names nothing the
#   object does not use;
# - every name of the contract stands in a check of the probe;
# - with DOC, DOC holds the contract's table between the lines
#   "<!-- platform contract: <PROBE_PATH> -->" and "<!-- end of the platform contract -->".
# Names are compared demangled and without their parameters. A mistake in
# the contract itself is its one line "FILE:LINE: what is wrong".
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/PlatformContract.cmake)
vedrolux_read_contract("${PROBE}" contract)
if(contract_error)
  message(NOTICE "${contract_error}")
  message(FATAL_ERROR "the platform contract in ${PROBE} cannot be read")
endif()
get_filename_component(contract_name "${PROBE}" NAME)

# Symbol names of an nm listing, demangled, without their parameter lists.
function(symbol_names listing out)
  string(REPLACE ";" "<semicolon>" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(names)
  foreach(line IN LISTS lines)
    if(line MATCHES "^ *[0-9a-fA-F]* [A-Za-z] (.+)$")
      set(name "${CMAKE_MATCH_1}")
      # "OSubject::GetID() const" is OSubject::GetID; "operator new[](unsigned
      # int, std::nothrow_t const&)" is operator new[].
      string(REGEX REPLACE "^([^(]+)\\(.*$" "\\1" name "${name}")
      string(REGEX REPLACE "@.*$" "" name "${name}")
      list(APPEND names "${name}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" objects "${OBJECTS}")
execute_process(COMMAND "${NM}" -C -u -A ${objects} OUTPUT_VARIABLE undefined RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} -C -u failed on the object's files")
endif()
execute_process(COMMAND "${NM}" -C --defined-only ${objects} OUTPUT_VARIABLE defined)
symbol_names("${defined}" own)

# The runtime of a C++98 robot, stated in RUNTIME: one name a line, '#'
# starting a comment.
file(STRINGS "${RUNTIME}" runtime_lines)
set(runtime)
foreach(line IN LISTS runtime_lines)
  string(REGEX REPLACE "#.*$" "" line "${line}")
  string(STRIP "${line}" line)
  if(line)
    list(APPEND runtime "${line}")
  endif()
endforeach()
# What a target or a build stage adds on its own, whatever the object's code
# says: the base of position-independent code (_gp_disp on MIPS), libgcc's
# 64-bit division and software floating point, the stack protector, and the
# sanitizers' and coverage's hooks (with the type information UBSan's check
# of indirect calls reads).
set(added
  "_GLOBAL_OFFSET_TABLE_|_gp_disp|__gnu_local_gp"
  "__u?(div|mod)di3"
  "__(add|sub|mul|div|neg)[sdt]f3|__fix(uns)?[sdt]f[sdt]i|__float(un)?[sdt]i[sdt]f"
  "__(eq|ne|lt|le|gt|ge|un)[sdt]f2|__extendsfdf2|__truncdfsf2"
  "__stack_chk_(fail|guard)"
  "__(asan|ubsan|sanitizer|sancov|msan|tsan|lsan)_.*|vtable for __cxxabiv1::__function_type_info")
list(JOIN added "|" added)

# Each name needed, with the object files that need it ("file.o: U name").
string(REPLACE ";" "<semicolon>" undefined "${undefined}")
string(REPLACE "\n" ";" undefined_lines "${undefined}")
set(needed)
foreach(line IN LISTS undefined_lines)
  if(line MATCHES "^(.*\\.o): +[0-9a-fA-F]* ?[A-Za-z] (.+)$")
    get_filename_component(file "${CMAKE_MATCH_1}" NAME)
    symbol_names("   U ${CMAKE_MATCH_2}" name)
    if(NOT name IN_LIST needed)
      list(APPEND needed "${name}")
    endif()
    string(MAKE_C_IDENTIFIER "${name}" key)
    list(APPEND needed_by_${key} "${file}")
  endif()
endforeach()

set(faults 0)
foreach(name IN LISTS needed)
  if(name IN_LIST contract_function OR name IN_LIST runtime OR
     name MATCHES "^(${added})$" OR name IN_LIST own)
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${name}" key)
  list(REMOVE_DUPLICATES needed_by_${key})
  list(JOIN needed_by_${key} ", " files)
  get_filename_component(runtime_name "${RUNTIME}" NAME)
  message("${files} calls ${name}, which is neither in ${contract_name} nor in ${runtime_name}, the runtime of a C++98 robot")
  math(EXPR faults "${faults} + 1")
endforeach()
foreach(name IN LISTS contract_function)
  if(NOT name IN_LIST needed)
    message("${contract_name} has the function ${name}, which the object's files do not call")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
foreach(name IN LISTS contract_defined)
  if(NOT name IN_LIST own)
    message("${contract_name} has ${name} defined by the object, which its files do not define")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()

foreach(name IN LISTS contract_names)
  string(REGEX REPLACE "^.*::" "" last "${name}")
  string(REGEX REPLACE "^~" "" last "${last}")
  if(NOT contract_probe MATCHES "[^A-Za-z0-9_]${last}[^A-Za-z0-9_]")
    message("${contract_name} has ${name} in its contract, but none of its checks names it")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()

if(DOC)
  vedrolux_contract_table("${PROBE}" table)
  file(READ "${DOC}" doc)
  set(begin "<!-- platform contract: ${PROBE_PATH} -->\n")
  set(end "<!-- end of the platform contract -->")
  string(FIND "${doc}" "${begin}" at)
  if(at EQUAL -1)
    message("${DOC} has no line \"${begin}\" before the contract's table")
    math(EXPR faults "${faults} + 1")
  else()
    string(LENGTH "${begin}" length)
    math(EXPR at "${at} + ${length}")
    string(SUBSTRING "${doc}" ${at} -1 rest)
    string(FIND "${rest}" "${end}" stop)
    string(SUBSTRING "${rest}" 0 ${stop} written)
    if(stop EQUAL -1 OR NOT written STREQUAL table)
      message("${DOC}'s table is not ${PROBE_PATH}'s: make it anew with\n"
        "  cmake -DPROBE=${PROBE_PATH} -P cmake/ContractTable.cmake")
      math(EXPR faults "${faults} + 1")
    endif()
  endif()
endif()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} fault(s) in the platform contract of ${PROBE}")
endif()
