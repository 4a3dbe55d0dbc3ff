# vedrolux_host_library(NAME [STATIC|OBJECT|INTERFACE] [FOLDERS folder...]
#   [HEADERS_USE library...] [USES library...] [SOURCES file...])
# vedrolux_host_program(NAME [FOLDERS folder...] [USES library...] SOURCES file...)
#
# A library or program of the host's side (the emulated system, the rig,
# the frame sources, what follows and shows a run, the tools, the tests,
# bench and fuzz), behind a wall as an object is: its include path holds
# links to its own FOLDERS (the folders of its files and headers) and what
# the libraries it uses give, nothing else, so that a header of a folder it
# does not declare cannot be included. Each folder is a directory of the
# build tree holding one link to it (build/include/<folder>, '/' as '-'),
# so `#include "host/Clock.h"` reads as it does in the source tree. A
# library gives whatever links it its FOLDERS and the libraries its headers
# include (HEADERS_USE); those only its own files use (USES) it links for
# itself, so a user of the library reaches them only by naming them too. A
# program keeps its FOLDERS to itself. STATIC is the default kind; an
# INTERFACE library compiles nothing and bundles what it names. Every library that compiles and every program is listed in the
# global property VEDROLUX_HOST_TARGETS, each target's own folders in its
# property VEDROLUX_FOLDERS: the host's wall and folder-layer tests
# (tests/wall) go through them.

# The include directory of one folder of the source tree.
function(vedrolux_folder_directory folder result)
  string(REPLACE "/" "-" name "${folder}")
  set(directory ${CMAKE_BINARY_DIR}/include/${name})
  vedrolux_link_directory(${directory} ${folder})
  set(${result} ${directory} PARENT_SCOPE)
endfunction()

# Gives TARGET the include directories of FOLDERS, in SCOPE (PUBLIC,
# PRIVATE or INTERFACE), and notes them as its own.
function(vedrolux_host_folders target scope)
  foreach(folder ${ARGN})
    vedrolux_source_path(${folder} path)
    if(NOT IS_DIRECTORY ${path})
      message(FATAL_ERROR "${target}: folder ${folder} is not in the source tree")
    endif()
    vedrolux_folder_directory(${folder} directory)
    target_include_directories(${target} ${scope} ${directory})
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY VEDROLUX_FOLDERS ${ARGN})
endfunction()

# Makes NAME, of KIND (STATIC, OBJECT, INTERFACE or EXECUTABLE), from the
# arguments both functions take.
function(vedrolux_host_target kind name)
  cmake_parse_arguments(PARSE_ARGV 2 HOST "" "" "FOLDERS;SOURCES;USES;HEADERS_USE")
  if(HOST_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${name}: unknown arguments ${HOST_UNPARSED_ARGUMENTS}")
  endif()
  if(kind STREQUAL "INTERFACE")
    add_library(${name} INTERFACE)
    vedrolux_host_folders(${name} INTERFACE ${HOST_FOLDERS})
    target_link_libraries(${name} INTERFACE ${HOST_HEADERS_USE} ${HOST_USES})
    return()
  endif()
  if(kind STREQUAL "EXECUTABLE")
    add_executable(${name} ${HOST_SOURCES})
    vedrolux_host_folders(${name} PRIVATE ${HOST_FOLDERS})
  else()
    add_library(${name} ${kind} ${HOST_SOURCES})
    vedrolux_host_folders(${name} PUBLIC ${HOST_FOLDERS})
  endif()
  target_link_libraries(${name} PUBLIC ${HOST_HEADERS_USE} PRIVATE ${HOST_USES} vedrolux_warnings)
  set_property(GLOBAL APPEND PROPERTY VEDROLUX_HOST_TARGETS ${name})
endfunction()

function(vedrolux_host_library name)
  cmake_parse_arguments(PARSE_ARGV 1 KIND "STATIC;OBJECT;INTERFACE" "" "")
  set(kind STATIC)
  foreach(other OBJECT INTERFACE)
    if(KIND_${other})
      set(kind ${other})
    endif()
  endforeach()
  vedrolux_host_target(${kind} ${name} ${KIND_UNPARSED_ARGUMENTS})
endfunction()

function(vedrolux_host_program name)
  vedrolux_host_target(EXECUTABLE ${name} ${ARGN})
endfunction()

# vedrolux_loads_objects(TARGET): the program loads object images at run
# time. It exports the platform's symbols to them, holds the whole of the
# platform's implementation (whether or not the program itself calls all of
# it), and is built after every object, so that the images beside it are
# current.
function(vedrolux_loads_objects target)
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  target_link_libraries(${target} PRIVATE vedrolux_platform_host ${CMAKE_DL_LIBS})
  # Made at the end of the top-level file, once every object is known.
  add_dependencies(${target} vedrolux_object_images)
endfunction()
