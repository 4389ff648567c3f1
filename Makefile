# The two commands a fresh Debian 12 machine needs:
#   make run    installs what is missing, builds, and opens the window
#   make test   installs what is missing, builds, and runs every test
PRESET ?= release
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: all build run test bench lint package clean

all: build

build:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

run:
	scripts/install-deps.sh run
	$(MAKE) --no-print-directory build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	    echo "make run: no display to open the window on; try: xvfb-run -a $(BUILD)/app/nand-adder" >&2; \
	    exit 1; \
	fi
	$(BUILD)/app/nand-adder

# The whole suite twice: in the normal build, and under AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the run.
test:
	scripts/install-deps.sh test
	$(MAKE) --no-print-directory build
	ctest --preset $(PRESET) -j $(JOBS)
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Benchmarks, not run by the tests. BENCH_ARGS go to Google Benchmark,
# e.g. make bench BENCH_ARGS=--benchmark_format=json
BENCH_ARGS ?= --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
bench:
	scripts/install-deps.sh bench
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	build/bench/bench/nand-adder-bench $(BENCH_ARGS)

# clang-tidy and cppcheck over our own code; both must be clean.
lint:
	scripts/install-deps.sh lint
	scripts/lint.sh

# The Debian package, in build/release: install it with apt-get install ./FILE.deb
package:
	scripts/install-deps.sh package
	$(MAKE) --no-print-directory build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/*.deb

clean:
	rm -rf build
