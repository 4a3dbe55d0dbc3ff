# Makes the Markdown table of an object's platform contract from the
# contract's lines in its probe: printed, or written to OUTPUT (the build
# writes each object's into its own build folder):
#   cmake -DPROBE=objects/vedrolux/object/PlatformProbe.cpp [-DOUTPUT=file] -P ContractTable.cmake
# A mistake in the contract is one line "FILE:LINE: what is wrong".
cmake_minimum_required(VERSION 3.20)
if(NOT PROBE)
  message(FATAL_ERROR "usage: cmake -DPROBE=<probe file> [-DOUTPUT=<table file>] -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/PlatformContract.cmake)
vedrolux_contract_table("${PROBE}" table)
if(table_error)
  message(NOTICE "${table_error}")
  message(FATAL_ERROR "no table made of the platform contract")
endif()
if(OUTPUT)
  file(WRITE "${OUTPUT}" "${table}")
else()
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${table}")
endif()
