#!/bin/sh
# One frame's road on the host, counted: builds the runner and the object
# with -finstrument-functions into BUILD (default build-road), runs
# --frames 5 --instant with road-trace preloaded, which counts in the run
# itself the folders control passes through from the first SendFrame to the
# end of the first NotifyEntry (RoadTrace.cpp), and prints the figure.
# docs/architecture.md gives it. Needs cmake, g++ and addr2line (binutils);
# DWARF 4, since from DWARF 5 addr2line places some functions defined in
# headers in the .cpp file that kept them.
set -e
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$SOURCE/build-road}
JOBS=${JOBS:-5}
fail() {
  echo "count-road: $*" >&2
  exit 1
}
command -v addr2line >/dev/null 2>&1 || fail "no addr2line: it comes with binutils"
mkdir -p "$BUILD" || fail "cannot make $BUILD"
BUILD=$(cd "$BUILD" && pwd)
LOG=$BUILD/count-road.log
# g++, whatever CXX says: the preloaded library must stay uninstrumented.
{ CXX=g++ cmake -S "$SOURCE" -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-finstrument-functions -O0 -gdwarf-4" -DVEDROLUX_TESTS=OFF &&
  cmake --build "$BUILD" -j "$JOBS" --target vedrolux-host vedrolux road-trace; } >"$LOG" 2>&1 ||
  fail "the instrumented build failed: see $LOG"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
status=0
(cd "$WORK" && VEDROLUX_ROAD_COUNT="$WORK/count" VEDROLUX_ROAD_SOURCE="$SOURCE" \
  LD_PRELOAD="$BUILD/road-trace.so" "$BUILD/vedrolux-host" --frames 5 --instant \
  >"$WORK/run.log" 2>&1) || status=$?
[ "$status" = 0 ] ||
  fail "vedrolux-host --frames 5 --instant ended with status $status: $(tail -n 1 "$WORK/run.log")"
[ -s "$WORK/count" ] || fail "the run wrote no count"
if ! head -n 1 "$WORK/count" | grep -q '^files '; then
  cat "$WORK/count" >&2
  exit 1
fi
cat "$WORK/count"
