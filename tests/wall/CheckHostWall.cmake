# Preprocesses one probe per header with a host target's flags (FLAGS_FILE,
# one a line): each REACHABLE header must be found (what it includes in
# turn is not this test's business: a target may reach a folder for one of
# its headers only), each UNREACHABLE one must not be, the probe failing on
# that header's line and no other. TARGET names the target in messages.
file(STRINGS "${FLAGS_FILE}" flags)
file(MAKE_DIRECTORY "${PROBE_DIR}")
string(REPLACE "," ";" reachable "${REACHABLE}")
string(REPLACE "," ";" unreachable "${UNREACHABLE}")
set(faults 0)
set(index 0)
foreach(header ${reachable} ${unreachable})
  math(EXPR index "${index} + 1")
  set(probe "${PROBE_DIR}/probe_${index}.cpp")
  file(WRITE "${probe}" "#include \"${header}\"\n")
  execute_process(COMMAND "${COMPILER}" ${flags} -E -o /dev/null "${probe}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(missing FALSE)
  if(NOT status EQUAL 0 AND output MATCHES
      "probe_${index}[.]cpp:1:[0-9]+: fatal error: (${header}: No such file or directory|'${header}' file not found)")
    set(missing TRUE)
  endif()
  list(FIND reachable "${header}" wanted)
  if(NOT wanted EQUAL -1 AND missing)
    message("${TARGET} cannot include ${header}, which its folders and links give it:\n${output}")
    math(EXPR faults "${faults} + 1")
  elseif(wanted EQUAL -1 AND status EQUAL 0)
    message("${TARGET} can include ${header}, of a folder it neither declares nor links")
    math(EXPR faults "${faults} + 1")
  elseif(wanted EQUAL -1 AND NOT missing)
    message("probe of ${header} failed for another reason than its header not being found:\n${output}")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} probe(s) of ${TARGET}'s include path went wrong")
endif()
