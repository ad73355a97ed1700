# The two commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DMAROVEL_WERROR=ON
endif

.PHONY: deps configure build run test bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

run: build
	$(BUILD_DIR)/marovel

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j2

bench: build
	@scripts/run-bench $(BUILD_DIR)/bench/marovel_bench

clean:
	rm -rf $(BUILD_DIR)
