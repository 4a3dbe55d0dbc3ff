# Lists what the object's files (OBJECTS, comma-separated) need from outside
# the object, with NM: every such symbol must be the platform's (the classes
# and functions platform/ declares) or in the runtime a C++98 robot has (the
# C library's stdio and string calls, operator new, nothrow new[], delete and
# delete[], static destruction, libgcc's 64-bit division). A sized delete,
# RTTI, exceptions or any other newer runtime symbol fails.
string(REPLACE "," ";" objects "${OBJECTS}")
execute_process(COMMAND "${NM}" -u ${objects} OUTPUT_VARIABLE undefined RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} -u failed on the object's files")
endif()
execute_process(COMMAND "${NM}" --defined-only ${objects} OUTPUT_VARIABLE defined)
string(REGEX MATCHALL "[^ \n]+\n" defined_words "${defined}")

set(platform
  "_ZNK?(7OObject|8OSubject|9OObserver|8RCRegion|11NotifyEvent|11SystemEvent|5OPENR)"
  "_Z(8SysPrint|6SysLog|11FinishEntry|12StartupEntry|12DispatchInit|13DispatchStart)"
  "_Z(12DispatchStop|15DispatchDestroy|23CleanUpServiceEntriesOf)")
set(runtime
  "(fopen|fopen64|fclose|fwrite|fputc|ferror|remove|sprintf|strlen|strncmp|memcpy|memset|memmove)"
  "(_Znw[jm]|_Zna[jm]RKSt9nothrow_t|_ZSt7nothrow|_ZdlPv|_ZdaPv|__cxa_atexit|__dso_handle)"
  "(__divdi3|__udivdi3|__moddi3|__umoddi3|_GLOBAL_OFFSET_TABLE_|_gp_disp|__gnu_local_gp)")
list(JOIN platform "|" platform)
list(JOIN runtime "|" runtime)

set(faults 0)
string(REGEX MATCHALL "U [^ \n]+" entries "${undefined}")
list(REMOVE_DUPLICATES entries)
foreach(entry ${entries})
  string(SUBSTRING "${entry}" 2 -1 symbol)
  if(symbol MATCHES "^(${platform})" OR symbol MATCHES "^(${runtime})$")
    continue()
  endif()
  # Defined by another file of the object.
  string(REGEX MATCH " [A-Za-z] ${symbol}\n" own "${defined}")
  if(own)
    continue()
  endif()
  message("the object needs ${symbol}, which a C++98 robot's runtime need not have")
  math(EXPR faults "${faults} + 1")
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} symbols beyond the platform and a C++98 runtime")
endif()
