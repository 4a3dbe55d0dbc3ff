# The installed kit (cmake --install BUILD --prefix DIR): the runner and the
# tools in bin/, the shipped objects' images in lib/vedrolux/ (where the
# runner finds them from its own place), platform/ in include/vedrolux/,
# and in lib/cmake/vedrolux/ the CMake package with vedrolux_add_object,
# its checks, the robot's runtime list, the contract tools and the cross
# toolchain files. Nothing installed names a path of this tree.
include(CMakePackageConfigHelpers)
set(VEDROLUX_PACKAGE_DIR lib/cmake/vedrolux)

foreach(program vedrolux-host vedrolux-raw vedrolux-cdt)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION bin)
  endif()
endforeach()
get_property(objects GLOBAL PROPERTY VEDROLUX_OBJECTS)
install(TARGETS ${objects} LIBRARY DESTINATION lib/vedrolux)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/platform DESTINATION include/vedrolux
  FILES_MATCHING PATTERN "*.h")

list(JOIN VEDROLUX_MEDIUM_WRAPS ";" VEDROLUX_MEDIUM_WRAPS_TEXT)
configure_file(${CMAKE_SOURCE_DIR}/cmake/vedroluxConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/vedroluxConfig.cmake @ONLY)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/vedroluxConfigVersion.cmake
  VERSION 1.0 COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_BINARY_DIR}/package/vedroluxConfig.cmake
  ${CMAKE_BINARY_DIR}/package/vedroluxConfigVersion.cmake
  ${CMAKE_SOURCE_DIR}/cmake/VedroluxObject.cmake
  ${CMAKE_SOURCE_DIR}/cmake/PlatformContract.cmake
  ${CMAKE_SOURCE_DIR}/cmake/ContractTable.cmake
  ${CMAKE_SOURCE_DIR}/cmake/CheckWall.cmake
  ${CMAKE_SOURCE_DIR}/cmake/CheckRuntimeSymbols.cmake
  ${CMAKE_SOURCE_DIR}/cmake/ObjectStack.cmake
  ${CMAKE_SOURCE_DIR}/cmake/RobotRuntime.txt
  ${CMAKE_SOURCE_DIR}/cmake/CrossClang.cmake
  ${CMAKE_SOURCE_DIR}/cmake/mipsel-linux-gnu.cmake
  ${CMAKE_SOURCE_DIR}/cmake/mips-linux-gnu.cmake
  ${CMAKE_SOURCE_DIR}/system/host/ObjectModule.map
  DESTINATION ${VEDROLUX_PACKAGE_DIR})
