# A cross build with clang for VEDROLUX_CROSS_TRIPLE, against Debian's cross
# libc, libstdc++ and binutils (/usr/<triple>), run under qemu-user: the
# tests and every program they start go through CMAKE_CROSSCOMPILING_EMULATOR,
# so no binfmt_misc is needed. Included by the toolchain file of a triple.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${VEDROLUX_CROSS_PROCESSOR})
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET ${VEDROLUX_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${VEDROLUX_CROSS_TRIPLE})
# Installed with a kit built for the triple (lib/cmake/vedrolux): the kit's
# own package is found under that root too.
get_filename_component(VEDROLUX_CROSS_KIT "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(EXISTS ${VEDROLUX_CROSS_KIT}/lib/cmake/vedrolux/vedroluxConfig.cmake)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VEDROLUX_CROSS_KIT})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
find_program(VEDROLUX_QEMU qemu-${VEDROLUX_CROSS_PROCESSOR} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VEDROLUX_QEMU} -L /usr/${VEDROLUX_CROSS_TRIPLE})
