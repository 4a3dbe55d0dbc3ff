# Writes OUTPUT, a header naming the source's git commit (with "-dirty" for
# uncommitted changes), only when that changed, so that nothing rebuilds
# for nothing. Run at every build: the version is never older than the code.
execute_process(COMMAND git -C "${SOURCE}" describe --always --dirty --abbrev=12
  OUTPUT_VARIABLE version ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed OR version STREQUAL "")
  set(version "unknown (not built from a git checkout)")
endif()
set(text "#define VEDROLUX_BUILD_VERSION \"${version}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
