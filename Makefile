# The two commands of the README are `make run` and `make test`; the other
# targets are for developers.
# Each build directory, its flags and its test environment are one preset of
# CMakePresets.json: dev (build/), asan (build-asan/), core (build-core/, no Qt).
BUILD_DIR = build
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DMAROVEL_WERROR=ON
endif
SOAK_EVENTS ?= 5000000
FUZZ_SECONDS ?= 60

.PHONY: deps configure build run test test-plain test-core test-asan soak fuzz package screenshot \
	figure-examples \
	format-check lint bench bench-window bench-figure-memory \
	bench-figure-animation clean

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset dev $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build --preset dev

run: build
	$(BUILD_DIR)/marovel

# Every test of the plain build, the Qt-free core configured without Qt, then
# the whole suite again under the address and undefined-behaviour sanitizers
# (which also check for leaks at exit).
test: test-plain test-core test-asan

test-plain: build
	ctest --preset dev

test-asan: deps
	@cmake --preset asan $(CMAKE_FLAGS) >/dev/null
	@cmake --build --preset asan
	ctest --preset asan

# The Qt-free core alone, configured as on a machine without Qt.
test-core: deps
	@cmake --preset core $(CMAKE_FLAGS) >/dev/null
	@cmake --build --preset core
	ctest --preset core

# The random event sequences, much longer than in `make test`.
soak: build
	MAROVEL_RANDOM_EVENTS=$(SOAK_EVENTS) $(BUILD_DIR)/tests/random_events_test

fuzz: deps
	@scripts/install-deps fuzz && scripts/run-fuzz $(FUZZ_SECONDS)

package: build
	cd $(BUILD_DIR) && cpack -G DEB

screenshot: build
	@scripts/make-screenshot $(BUILD_DIR)/marovel docs/screenshot.png

figure-examples: build
	@scripts/make-figure-examples $(BUILD_DIR)/marovel-figure

format-check: deps
	@scripts/format-check

lint: build
	@scripts/check-layers
	@scripts/lint $(BUILD_DIR)

bench: build
	@scripts/run-bench $(BUILD_DIR)/bench/marovel_bench

# The real window under its own Xvfb: CPU per handled move of a paced drag,
# side by side with a bare Qt widget that does the least such a drag needs.
bench-window: build
	@scripts/bench-window $(BUILD_DIR)/marovel $(BUILD_DIR)/bench/marovel_window_floor

# marovel-figure's peak memory on a 50 MB script (MEGABYTES=N for another size).
bench-figure-memory: build
	@scripts/bench-figure-memory $(BUILD_DIR)/marovel-figure $(MEGABYTES)

# A drag's GIF against its PNG, in time, and against gifsicle -O3, in size.
bench-figure-animation: build
	@scripts/bench-figure-animation $(BUILD_DIR)/marovel-figure

clean:
	rm -rf build build-asan build-core build-release build-fuzz
