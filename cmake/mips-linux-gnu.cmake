# 32-bit big-endian MIPS: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mips-linux-gnu.cmake
set(VEDROLUX_CROSS_TRIPLE mips-linux-gnu)
set(VEDROLUX_CROSS_PROCESSOR mips)
include(${CMAKE_CURRENT_LIST_DIR}/CrossClang.cmake)
