#!/bin/sh
# One frame's road on the host, counted: builds the runner and the object
# with -finstrument-functions into BUILD (default build-road), runs
# --frames 5 --instant with RoadTrace preloaded, and counts the folders
# control passes through from the first SendFrame to the end of the first
# NotifyEntry (count-road.py). docs/architecture.md gives the figure.
set -e
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$SOURCE/build-road}
JOBS=${JOBS:-5}
cmake -S "$SOURCE" -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-finstrument-functions -O0" -DVEDROLUX_TESTS=OFF >"$BUILD.log" 2>&1
cmake --build "$BUILD" -j "$JOBS" --target vedrolux-host vedrolux >>"$BUILD.log" 2>&1
g++ -shared -fPIC -O2 -o "$BUILD/road-trace.so" "$SOURCE/tools/road/RoadTrace.cpp" -ldl
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
(cd "$WORK" && VEDROLUX_ROAD_TRACE="$WORK/trace" LD_PRELOAD="$BUILD/road-trace.so" \
  "$BUILD/vedrolux-host" --frames 5 --instant >/dev/null 2>&1)
python3 "$SOURCE/tools/road/count-road.py" "$WORK/trace" "$SOURCE"
