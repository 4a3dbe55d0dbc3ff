# vedrolux_add_object(NAME SOURCES file... FOLDERS folder... PROBE file [STACK_BOUND bytes])
#
# Builds an object of the robot's system from its sources, as a robot's
# toolchain would: C++98, -pedantic, without exceptions or RTTI, behind the
# wall (its include path holds only platform/ and the object's own FOLDERS,
# through links in the build tree, so no other header can be reached).
# FOLDERS, SOURCES and PROBE are relative to the calling CMakeLists.txt, the
# object's own folder; "." is that folder itself, included by the object's
# name (recorder/Recorder.h). PROBE is the C++98 file that checks a
# platform's headers against what the object uses, and holds the object's
# platform contract (every platform name it uses, its kind and what the
# object relies on, in lines "//| kind | name | relied on": see
# docs/objects.md).
# Makes:
#   NAME_object_headers  the object's include path (platform/ and FOLDERS)
#   NAME_object          its compiled files, an object library: what a cross
#                        build for the robot links with the robot's platform
#   NAME                 the host's module of it, the object image the
#                        emulated system loads at run time: NAME.so at the
#                        top of the build tree
#   NAME_contract        the contract's table, NAME-platform-contract.md in
#                        the object's build folder
#   NAME-platform-probe  the probe, compiled against platform/
# and, once the whole project is read (so that every object is known), the
# object's tests:
#   ObjectWall.NAME.ReachesOnlyPlatformAndItsOwnFolders
#   ObjectRuntime.NAME.NeedsOnlyThePlatformAndACxx98Runtime
#   PlatformProbe.NAME.CompilesAgainstThePlatformAndPrintsTheSizes
#   ObjectStack.NAME.FramePathWithinTheBound (with STACK_BOUND, in a cross
#     build for 32-bit MIPS: the stack the object's own code uses from each
#     entry, the notify entry's path within the bound; the measure reads the
#     calls from the code, so an object that calls through a pointer cannot
#     be measured)
# The project's headers the wall must keep out besides the other objects'
# are the global property VEDROLUX_WALL_OUTSIDE; with the target property
# VEDROLUX_CONTRACT_DOC set to a Markdown file, the runtime test also checks
# that file holds the contract's table (as docs/robot.md holds the shipped
# objects'). Every object made so is listed in the global property
# VEDROLUX_OBJECTS.
#
# The project that includes this file sets VEDROLUX_PLATFORM_DIR (the
# directory holding platform/) and VEDROLUX_CMAKE_DIR (this file's scripts
# and the robot's runtime list), and makes the targets vedrolux::warnings
# (every warning an error) and vedrolux::object_module (what a module is
# linked with); the installed package (vedroluxConfig.cmake) does, and so
# does this project's own build.

function(vedrolux_add_object name)
  cmake_parse_arguments(PARSE_ARGV 1 OBJECT "" "PROBE;STACK_BOUND" "SOURCES;FOLDERS")
  if(NOT OBJECT_SOURCES OR NOT OBJECT_FOLDERS OR NOT OBJECT_PROBE)
    message(FATAL_ERROR
      "vedrolux_add_object(${name}): SOURCES, FOLDERS and PROBE are needed")
  endif()
  set(include ${CMAKE_BINARY_DIR}/objects/${name}-include)
  file(MAKE_DIRECTORY ${include})
  if(NOT EXISTS ${include}/platform)
    file(CREATE_LINK ${VEDROLUX_PLATFORM_DIR}/platform ${include}/platform SYMBOLIC)
  endif()
  set(folders)
  set(folder_paths)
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
    list(APPEND folder_paths ${folder_path})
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
  target_link_libraries(${name}_object PUBLIC ${name}_object_headers PRIVATE vedrolux::warnings)
  # A newer construct fails here at once. Position-independent: the same
  # files make the module.
  set_target_properties(${name}_object PROPERTIES CXX_STANDARD 98 CXX_EXTENSIONS OFF
    POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${name}_object PRIVATE -pedantic -fno-exceptions -fno-rtti)

  add_library(${name} MODULE $<TARGET_OBJECTS:${name}_object>)
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} LINKER_LANGUAGE CXX)
  # The host's side of a module: the medium's wraps and the version script
  # that shows only OBJECT_IMAGE and EntryTable.
  target_link_libraries(${name} PRIVATE vedrolux::object_module)
  # The object's own names bind to its own definitions: a program that
  # exports a name of the same spelling (the runner links the object's
  # readers) must not take the module's state or table over. Only what the
  # module leaves undefined, the platform, comes from the program.
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic)

  set_property(GLOBAL APPEND PROPERTY VEDROLUX_OBJECTS ${name})
  set_property(GLOBAL APPEND PROPERTY VEDROLUX_OBJECT_FOLDERS ${folders})
  set_property(TARGET ${name} PROPERTY VEDROLUX_FOLDERS ${folders})
  set_property(TARGET ${name} PROPERTY VEDROLUX_FOLDER_PATHS ${folder_paths})
  set_property(TARGET ${name} PROPERTY VEDROLUX_PROBE ${probe})
  set_property(TARGET ${name} PROPERTY VEDROLUX_STACK_BOUND "${OBJECT_STACK_BOUND}")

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

  # The probe, which a porting engineer compiles against a robot's own
  # headers: compiled here as the object is, against platform/, and run, it
  # prints the sizes of the classes the object makes.
  add_executable(${name}-platform-probe ${probe})
  target_include_directories(${name}-platform-probe PRIVATE ${include})
  target_link_libraries(${name}-platform-probe PRIVATE vedrolux::warnings)
  set_target_properties(${name}-platform-probe PROPERTIES CXX_STANDARD 98 CXX_EXTENSIONS OFF)
  target_compile_options(${name}-platform-probe PRIVATE -pedantic -fno-exceptions -fno-rtti)

  # The tests, once every object of the project is known (a deferred call's
  # arguments are read when it runs: the name goes in as text now).
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL vedrolux_object_tests [[${name}]])")
endfunction()

# A target's compile flags, one a line, as the build has them: its language
# standard, include path, definitions and options.
function(vedrolux_flags_file target file)
  file(GENERATE OUTPUT ${file} CONTENT
"$<$<BOOL:$<TARGET_PROPERTY:${target},CXX_STANDARD>>:-std=c++$<TARGET_PROPERTY:${target},CXX_STANDARD>\n>\
$<$<BOOL:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>>:-I$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,\n-I>\n>\
$<$<BOOL:$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>>:-D$<JOIN:$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>,\n-D>\n>\
$<JOIN:$<TARGET_PROPERTY:${target},COMPILE_OPTIONS>,\n>\n")
endfunction()

# The first header of an object's folder by its include name, for the wall's
# probe; empty for a folder without one.
function(vedrolux_object_folder_header folder result)
  get_property(path GLOBAL PROPERTY VEDROLUX_FOLDER_PATH_${folder})
  set(header "")
  if(path)
    file(GLOB headers RELATIVE ${path} ${path}/*.h)
    if(headers)
      list(SORT headers)
      list(GET headers 0 header)
      set(header ${folder}/${header})
    endif()
  endif()
  set(${result} "${header}" PARENT_SCOPE)
endfunction()

# The tests of the object NAME (see vedrolux_add_object), made at the end of
# the project's top-level CMakeLists.txt.
function(vedrolux_object_tests name)
  if(DEFINED VEDROLUX_TESTS AND NOT VEDROLUX_TESTS)
    return()
  endif()
  set(dir ${CMAKE_BINARY_DIR}/objects)
  get_property(folders TARGET ${name} PROPERTY VEDROLUX_FOLDERS)
  get_property(all_folders GLOBAL PROPERTY VEDROLUX_OBJECT_FOLDERS)
  get_property(outside GLOBAL PROPERTY VEDROLUX_WALL_OUTSIDE)

  # The wall: a file compiled as the object's files are reaches platform/
  # and the object's own folders, and no other object's or the project's.
  set(reachable platform/OObject.h platform/EntryTable.h)
  set(unreachable ${outside})
  foreach(folder ${all_folders})
    vedrolux_object_folder_header(${folder} header)
    if(NOT header)
      continue()
    endif()
    list(FIND folders ${folder} own)
    if(own EQUAL -1)
      list(APPEND unreachable ${header})
    else()
      list(APPEND reachable ${header})
    endif()
  endforeach()
  vedrolux_flags_file(${name}_object ${dir}/${name}-flags.txt)
  string(REPLACE ";" "," reachable "${reachable}")
  string(REPLACE ";" "," unreachable "${unreachable}")
  add_test(NAME ObjectWall.${name}.ReachesOnlyPlatformAndItsOwnFolders
    COMMAND ${CMAKE_COMMAND} "-DCOMPILER=${CMAKE_CXX_COMPILER}"
      "-DFLAGS_FILE=${dir}/${name}-flags.txt" "-DPROBE_DIR=${dir}/wall-${name}"
      "-DREACHABLE=${reachable}" "-DUNREACHABLE=${unreachable}"
      -P ${VEDROLUX_CMAKE_DIR}/CheckWall.cmake)

  # The contract, checked against what the object's files need at link time
  # (its functions and the robot's runtime only) and against its probe's
  # checks. A fuzzing build's coverage adds names of its own.
  get_property(probe TARGET ${name} PROPERTY VEDROLUX_PROBE)
  get_property(doc TARGET ${name} PROPERTY VEDROLUX_CONTRACT_DOC)
  set(doc_args)
  if(doc)
    file(RELATIVE_PATH probe_path ${CMAKE_SOURCE_DIR} ${probe})
    set(doc_args "-DDOC=${doc}" "-DPROBE_PATH=${probe_path}")
  endif()
  if(NOT VEDROLUX_FUZZ)
    add_test(NAME ObjectRuntime.${name}.NeedsOnlyThePlatformAndACxx98Runtime
      COMMAND ${CMAKE_COMMAND} "-DNM=${CMAKE_NM}"
        "-DOBJECTS=$<JOIN:$<TARGET_OBJECTS:${name}_object>,,>"
        "-DRUNTIME=${VEDROLUX_CMAKE_DIR}/RobotRuntime.txt"
        "-DPROBE=${probe}" ${doc_args}
        -P ${VEDROLUX_CMAKE_DIR}/CheckRuntimeSymbols.cmake)
  endif()

  add_test(NAME PlatformProbe.${name}.CompilesAgainstThePlatformAndPrintsTheSizes
    COMMAND ${name}-platform-probe)
  set_tests_properties(PlatformProbe.${name}.CompilesAgainstThePlatformAndPrintsTheSizes
    PROPERTIES PASS_REGULAR_EXPRESSION "the platform's headers give the object all it uses\n$")

  # The stack the object's own code uses on the frame path, measured on
  # 32-bit MIPS code with the cross build's own compiler.
  get_property(bound TARGET ${name} PROPERTY VEDROLUX_STACK_BOUND)
  if(bound AND CMAKE_CROSSCOMPILING AND CMAKE_CXX_COMPILER_TARGET MATCHES "^mips")
    get_property(paths TARGET ${name} PROPERTY VEDROLUX_FOLDER_PATHS)
    string(REPLACE ";" "," paths "${paths}")
    add_test(NAME ObjectStack.${name}.FramePathWithinTheBound
      COMMAND ${CMAKE_COMMAND} "-DTRIPLE=${CMAKE_CXX_COMPILER_TARGET}"
        "-DCXX=${CMAKE_CXX_COMPILER}" "-DBOUND=${bound}" "-DFOLDERS=${paths}"
        "-DINCLUDES=${CMAKE_BINARY_DIR}/objects/${name}-include"
        "-DWORK_DIR=${dir}/stack-${name}"
        -P ${VEDROLUX_CMAKE_DIR}/ObjectStack.cmake)
  endif()
endfunction()
