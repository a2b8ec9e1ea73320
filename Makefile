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

# Robustness harness: fuzzers (clang's libFuzzer), the crash loop and the soak.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
CRASHES      ?= 200
SOAK_SECONDS ?= 600
.PHONY: fuzz crashloop soak
fuzz: setup
	@test -f $(FUZZ_BUILD)/CMakeCache.txt || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(GEN) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMBROOK_FUZZ=ON -DNUMBROOK_TESTS=OFF -DNUMBROOK_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

crashloop: build
	scripts/crashloop.sh $(BUILD) $(CRASHES)

soak: build
	./$(BUILD)/tools/soak/numbrook-soak --seconds $(SOAK_SECONDS)
