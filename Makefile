# make run: build the runner alone in Release and run the main job on the built-in scene.
# make test: build and run every test.
# make bench: build the benchmarks in their own Release tree and print one table.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
BENCH_BUILD ?= build-bench

.PHONY: configure build run test bench clean

configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what it runs is built, and quietly: the build's output goes to a
# log, shown only when it fails, so that the run is all it prints.
run:
	@mkdir -p $(BUILD)
	@{ cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) && \
	   cmake --build $(BUILD) -j $(JOBS) --target vedrolux-host; } \
	   > $(BUILD)/run-build.log 2>&1 || { tail -n 40 $(BUILD)/run-build.log; exit 1; }
	@$(BUILD)/vedrolux-host

# ctest names a skipped test but not why: the one that needs a browser says it here.
test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure
	@command -v chromium >/dev/null 2>&1 || echo "make test: ReportInChromium was skipped:" \
	  "chromium is not installed, so the report page was not viewed in a browser" \
	  "(on Debian 12: apt-get install chromium)"

# The build's own output goes to a log, shown only when it fails, so that
# the table is all the bench prints.
# The stb peer needs Debian's libstb-dev (a header): installed here where
# apt-get may, otherwise the line says how; the table says so too.
bench:
	@test -f /usr/include/stb/stb_image_write.h || \
	  { [ "$$(id -u)" = 0 ] && apt-get install -y -qq libstb-dev >/dev/null 2>&1; } || \
	  echo "make bench: no stb_image_write.h: the stb rows need libstb-dev (apt-get install libstb-dev)"
	@mkdir -p $(BENCH_BUILD)
	@{ cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DVEDROLUX_BENCH=ON $(CMAKE_FLAGS) && \
	   cmake --build $(BENCH_BUILD) -j $(JOBS) --target vedrolux-bench; } \
	   > $(BENCH_BUILD)/build.log 2>&1 || { tail -n 40 $(BENCH_BUILD)/build.log; exit 1; }
	@$(BENCH_BUILD)/vedrolux-bench

clean:
	rm -rf $(BUILD)
