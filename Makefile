# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET ?= default
RUN_ARGS ?=
# How long `make fuzz` runs each fuzz target after its corpus.
FUZZ_SECONDS ?= 600

.PHONY: run test setup build asan-test bench fuzz fuzz-build format clean

run: build
	./build/$(PRESET)/danceclub $(RUN_ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

setup:
	./scripts/setup.sh

build: setup
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

asan-test:
	$(MAKE) test PRESET=asan

# The fuzz targets (clang, libFuzzer and the sanitizers), each over its corpus and then
# FUZZ_SECONDS more, JOBS at a time.
fuzz: fuzz-build
	JOBS=$(JOBS) ./fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

fuzz-build: setup
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

bench: build
	./scripts/bench.sh build/$(PRESET)

format:
	find app engine framework game tests bench fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null | xargs clang-format -i

clean:
	rm -rf build
