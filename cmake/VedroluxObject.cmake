# vedrolux_add_object(NAME SOURCES file... FOLDERS folder... PROBE file)
#
# Builds an object of the robot's system from its sources, as a robot's
# toolchain would: C++98, -pedantic, without exceptions or RTTI, behind the
# wall (its include path holds only platform/ and the object's own FOLDERS,
# through links in the build tree, so no other header can be reached).
# FOLDERS, SOURCES and PROBE are relative to the calling CMakeLists.txt, the
# object's own folder. PROBE is the C++98 file that checks a platform's
# headers against what the object uses, and holds the object's platform
# contract (every platform name it uses, its kind and what the object relies
# on, in lines "//| kind | name | relied on": see docs/objects.md); tests/wall
# checks both.
# Makes:
#   NAME_object_headers  the object's include path (platform/ and FOLDERS)
#   NAME_object          its compiled files, an object library: what a cross
#                        build for the robot links with the robot's platform
#   NAME                 the host's module of it, the object image the
#                        emulated system loads at run time: build/NAME.so
#   NAME_contract        the contract's table, NAME-platform-contract.md in
#                        the object's build folder
# Every object made so is listed in the global property VEDROLUX_OBJECTS,
# which the wall and runtime-symbol tests (tests/wall) and the programs that
# load objects go through.
# Where the contract's tools and the robot's runtime list are.
set(VEDROLUX_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(vedrolux_add_object name)
  cmake_parse_arguments(PARSE_ARGV 1 OBJECT "" "PROBE" "SOURCES;FOLDERS")
  if(NOT OBJECT_SOURCES OR NOT OBJECT_FOLDERS OR NOT OBJECT_PROBE)
    message(FATAL_ERROR
      "vedrolux_add_object(${name}): SOURCES, FOLDERS and PROBE are needed")
  endif()
  # The object's folders are its own, beside its CMakeLists.txt; "." is the
  # object's folder itself, included by the object's name (recorder/Recorder.h).
  set(include ${CMAKE_BINARY_DIR}/objects/${name}-include)
  file(MAKE_DIRECTORY ${include})
  if(NOT EXISTS ${include}/platform)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/platform ${include}/platform SYMBOLIC)
  endif()
  set(folders)
  foreach(folder ${OBJECT_FOLDERS})
    if(folder STREQUAL ".")
      set(folder_name ${name})
      set(folder_path ${CMAKE_CURRENT_SOURCE_DIR})
    else()
      set(folder_name ${folder})
      set(folder_path ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    endif()
    if(NOT IS_DIRECTORY ${folder_path})
      message(FATAL_ERROR "vedrolux_add_object(${name}): folder ${folder} is not beside its CMakeLists.txt")
    endif()
    if(NOT EXISTS ${include}/${folder_name})
      file(CREATE_LINK ${folder_path} ${include}/${folder_name} SYMBOLIC)
    endif()
    list(APPEND folders ${folder_name})
    # Where the walls find the folder's headers by their include names.
    set_property(GLOBAL PROPERTY VEDROLUX_FOLDER_PATH_${folder_name} ${folder_path})
  endforeach()
  set(sources)
  foreach(source ${OBJECT_SOURCES})
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND sources ${source})
  endforeach()
  get_filename_component(probe ${OBJECT_PROBE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})

  add_library(${name}_object_headers INTERFACE)
  target_include_directories(${name}_object_headers INTERFACE ${include})
  # What a host library that reads with the object's code reaches of it.
  set_property(TARGET ${name}_object_headers PROPERTY VEDROLUX_FOLDERS platform ${folders})

  add_library(${name}_object OBJECT ${sources})
  target_link_libraries(${name}_object PUBLIC ${name}_object_headers PRIVATE vedrolux_warnings)
  # A newer construct fails here at once. Position-independent: the same
  # files make the module.
  set_target_properties(${name}_object PROPERTIES CXX_STANDARD 98 CXX_EXTENSIONS OFF
    POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${name}_object PRIVATE -pedantic -fno-exceptions -fno-rtti)

  add_library(${name} MODULE $<TARGET_OBJECTS:${name}_object>)
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} LINKER_LANGUAGE CXX)
  # The host's side of a module: see host/CMakeLists.txt.
  target_link_libraries(${name} PRIVATE vedrolux_object_module)
  # The object's own names bind to its own definitions: a program that
  # exports a name of the same spelling (the runner links the object's
  # readers) must not take the module's state or table over. Only what the
  # module leaves undefined, the platform, comes from the program.
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic)

  set_property(GLOBAL APPEND PROPERTY VEDROLUX_OBJECTS ${name})
  set_property(GLOBAL APPEND PROPERTY VEDROLUX_OBJECT_FOLDERS ${folders})
  set_property(TARGET ${name} PROPERTY VEDROLUX_FOLDERS ${folders})
  set_property(TARGET ${name} PROPERTY VEDROLUX_PROBE ${probe})

  # The table of what the object uses of the platform, made from the
  # contract in its probe whenever the probe changes.
  set(table ${CMAKE_CURRENT_BINARY_DIR}/${name}-platform-contract.md)
  add_custom_command(OUTPUT ${table}
    COMMAND ${CMAKE_COMMAND} -DPROBE=${probe} -DOUTPUT=${table}
      -P ${VEDROLUX_CMAKE_DIR}/ContractTable.cmake
    DEPENDS ${probe} ${VEDROLUX_CMAKE_DIR}/ContractTable.cmake
      ${VEDROLUX_CMAKE_DIR}/PlatformContract.cmake
    COMMENT "The platform contract of ${name}" VERBATIM)
  add_custom_target(${name}_contract ALL DEPENDS ${table})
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
