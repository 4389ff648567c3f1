# The commands a fresh Debian 12 machine needs:
#   make run    installs what is missing, builds, and opens the window
#   make test   installs what is missing, builds, and runs every test
#   make check  the core's and the page module's tests alone, in a minute or two
#   make web    builds the browser edition, nand-adder.html
#   make scorm  the same page as a SCORM 1.2 package, nand-adder-scorm.zip
PRESET ?= release
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: all build run test check bench web scorm bench-web lint package clean golden docs translations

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

# The quick round while working: the core (circuit, schematic, session,
# text, desktop) and the page module's C interface, built natively; no window, no
# browser, no screen reader.
check:
	scripts/install-deps.sh check
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS) --target core_tests web_api_tests
	$(BUILD)/tests/core_tests --gtest_brief=1
	$(BUILD)/tests/web_api_tests --gtest_brief=1

# Benchmarks, not run by the tests. BENCH_ARGS go to Google Benchmark,
# e.g. make bench BENCH_ARGS=--benchmark_format=json
BENCH_ARGS ?= --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
bench:
	scripts/install-deps.sh bench
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	build/bench/bench/nand-adder-bench $(BENCH_ARGS)

# The browser edition: one self-contained page, $(BUILD)/nand-adder.html.
web:
	scripts/install-deps.sh web
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS) --target web
	@ls -l $(BUILD)/nand-adder.html

# The page as a SCORM 1.2 package for a course site: $(BUILD)/nand-adder-scorm.zip
# (the mastery score: cmake --preset $(PRESET) -DNAND_ADDER_MASTERY_SCORE=60).
scorm:
	scripts/install-deps.sh web
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS) --target scorm
	@ls -l $(BUILD)/nand-adder-scorm.zip

# The page's budgets in headless Chromium: file size, start-up against a blank
# canvas page, a press against a full repaint. Not run by the tests.
bench-web:
	scripts/install-deps.sh bench-web
	$(MAKE) --no-print-directory web
	NODE_PATH=$(CURDIR)/web/node_modules node bench/web_bench.js $(BUILD)/nand-adder.html $(BUILD)/wasm/web

# ESLint over the page's scripts, clang-tidy and cppcheck over our own code;
# all must be clean.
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

# Rewrites the reference images in tests/golden/ from what the program draws
# now. Only ever run on purpose; review the change with git diff --stat and
# by looking at the changed images (see README.md).
golden:
	scripts/install-deps.sh test
	$(MAKE) --no-print-directory build
	cd $(BUILD)/tests && QT_QPA_PLATFORM=offscreen ./golden_tests --rebaseline

# Brings translations/*.ts up to date with the texts in the code; translate
# what comes out unfinished (the tests refuse it) with Qt Linguist or by hand.
translations:
	scripts/install-deps.sh run
	scripts/update-translations.sh

# The README's pictures, drawn by the snapshot tool as a user would.
docs:
	scripts/install-deps.sh run
	$(MAKE) --no-print-directory build
	$(BUILD)/tools/nand-adder-snapshot --a 9 --b 6 -o docs/window.png
	$(BUILD)/tools/nand-adder-snapshot --a 15 --b 15 --schematic-only -o docs/schematic-15-plus-15.png
	$(BUILD)/tools/nand-adder-snapshot --a 9 --b 6 --marks --palette colourblind -o docs/views-marks-colourblind.png
	$(BUILD)/tools/nand-adder-snapshot --a 9 --b 6 --palette dark -o docs/views-dark.png
	mkdir -p docs/steps
	rm -f docs/steps/step-*.png
	$(BUILD)/tools/nand-adder-snapshot --a 14 --b 1 --press 4 --schematic-only --frames docs/steps
