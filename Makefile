# The two commands of the README are `make run` and `make test`; the other
# targets are for developers.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DMAROVEL_WERROR=ON
endif
SANITIZE_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
SOAK_EVENTS ?= 5000000
FUZZ_SECONDS ?= 60

.PHONY: deps configure build run test test-plain test-asan soak fuzz package screenshot \
	format-check lint bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

run: build
	$(BUILD_DIR)/marovel

# Every test of the plain build, then the whole suite again under the address
# and undefined-behaviour sanitizers (which also check for leaks at exit).
test: test-plain test-asan

test-plain: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j2

test-asan: deps
	@cmake -S . -B $(ASAN_DIR) -G Ninja $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug \
		-DMAROVEL_BENCH=OFF "-DCMAKE_CXX_FLAGS=$(SANITIZE_FLAGS)" >/dev/null
	@cmake --build $(ASAN_DIR)
	cd $(ASAN_DIR) && ctest --output-on-failure -j2

# The random event sequences, much longer than in `make test`.
soak: build
	MAROVEL_RANDOM_EVENTS=$(SOAK_EVENTS) $(BUILD_DIR)/tests/random_events_test

fuzz: deps
	@scripts/install-deps fuzz && scripts/run-fuzz $(FUZZ_SECONDS)

package: build
	cd $(BUILD_DIR) && cpack -G DEB

screenshot: build
	@scripts/make-screenshot $(BUILD_DIR)/marovel docs/screenshot.png

format-check: deps
	@scripts/format-check

lint: build
	@scripts/lint $(BUILD_DIR)

bench: build
	@scripts/run-bench $(BUILD_DIR)/bench/marovel_bench

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) build-fuzz
