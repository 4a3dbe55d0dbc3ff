# Prints the Markdown table of an object's platform contract, as docs/robot.md
# holds it: cmake -DCONTRACT=objects/vedrolux/object/PlatformContract.txt -P cmake/ContractTable.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT CONTRACT)
  message(FATAL_ERROR "usage: cmake -DCONTRACT=<contract file> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/PlatformContract.cmake)
vedrolux_contract_table("${CONTRACT}" table)
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${table}")
