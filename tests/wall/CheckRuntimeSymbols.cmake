# Checks an object's platform contract (CONTRACT) against what its files
# (OBJECTS, comma-separated) need, with NM:
# - every symbol they leave undefined is a function of the contract, in the
#   runtime a C++98 robot has (the C library's stdio and string calls,
#   operator new, nothrow new[], delete and delete[], static destruction),
#   added by the target or the build on its own (see below), or defined by
#   another of the object's files; a sized delete, RTTI, exceptions or any
#   other platform or runtime name fails;
# - every function of the contract is left undefined by them, and every name
#   of kind "defined" is defined by them: the contract names nothing the
#   object does not use;
# - every name of the contract stands in the object's probe (PROBE);
# - DOC holds the contract's table between the lines
#   "<!-- platform contract: <contract> -->" and "<!-- end of the platform contract -->".
# Names are compared demangled and without their parameters.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/PlatformContract.cmake)
vedrolux_read_contract("${CONTRACT}" contract)
get_filename_component(contract_name "${CONTRACT}" NAME)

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
execute_process(COMMAND "${NM}" -C -u ${objects} OUTPUT_VARIABLE undefined RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} -C -u failed on the object's files")
endif()
execute_process(COMMAND "${NM}" -C --defined-only ${objects} OUTPUT_VARIABLE defined)
symbol_names("${undefined}" needed)
symbol_names("${defined}" own)

# The runtime of a C++98 robot.
set(runtime
  "(fopen|fopen64|fclose|fwrite|fputc|ferror|remove|sprintf|strlen|strncmp|memcpy|memset|memmove)"
  "operator new|operator new\\[\\]|operator delete|operator delete\\[\\]|std::nothrow"
  "__cxa_atexit|__dso_handle")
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
list(JOIN runtime "|" runtime)
list(JOIN added "|" added)

set(faults 0)
foreach(name IN LISTS needed)
  if(name IN_LIST contract_function OR name MATCHES "^(${runtime})$" OR
     name MATCHES "^(${added})$" OR name IN_LIST own)
    continue()
  endif()
  message("the object needs ${name}, which is neither in ${contract_name} nor in a C++98 robot's runtime")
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

file(READ "${PROBE}" probe)
foreach(name IN LISTS contract_names)
  string(REGEX REPLACE "^.*::" "" last "${name}")
  string(REGEX REPLACE "^~" "" last "${last}")
  if(NOT probe MATCHES "[^A-Za-z0-9_]${last}[^A-Za-z0-9_]")
    message("${contract_name} has ${name}, which ${PROBE} does not check")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()

vedrolux_contract_table("${CONTRACT}" table)
file(READ "${DOC}" doc)
set(begin "<!-- platform contract: ${CONTRACT_PATH} -->\n")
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
    message("${DOC}'s table is not ${CONTRACT_PATH}'s: make it anew with\n"
      "  cmake -DCONTRACT=${CONTRACT_PATH} -P cmake/ContractTable.cmake")
    math(EXPR faults "${faults} + 1")
  endif()
endif()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} fault(s) in the platform contract ${CONTRACT_PATH}")
endif()
