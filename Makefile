# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET ?= default
RUN_ARGS ?=

.PHONY: run test setup build asan-test bench format clean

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

bench: build
	./scripts/bench.sh build/$(PRESET)

format:
	find app engine framework game tests bench -name '*.cpp' -o -name '*.h' 2>/dev/null | xargs clang-format -i

clean:
	rm -rf build
