# 32-bit little-endian MIPS: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mipsel-linux-gnu.cmake
set(VEDROLUX_CROSS_TRIPLE mipsel-linux-gnu)
set(VEDROLUX_CROSS_PROCESSOR mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/CrossClang.cmake)
