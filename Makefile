# The two commands of the README: `make run` and `make test`. Each does its own set-up.
BUILD   ?= build
JOBS    ?= $(shell nproc)
GEN     := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: run test setup build

run: build
	./$(BUILD)/src/app/numbrook $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

setup:
	@bash scripts/setup.sh

build: setup
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
