# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET ?= default
RUN_ARGS ?=
# How long `make fuzz` runs each fuzz target after its corpus.
FUZZ_SECONDS ?= 600
# Where `make web` serves the browser build: HOST=0.0.0.0 lets phones on the network in.
HOST ?= 127.0.0.1
PORT ?= 8000
# Where `make install` puts the game, and the staging root in front of it (for packagers).
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: run test setup build asan-test bench fuzz fuzz-build format clean web web-build package install

run: build
	./build/$(PRESET)/danceclub $(RUN_ARGS)

test: build web-build package
	ctest --preset $(PRESET) -j $(JOBS)

setup:
	./scripts/setup.sh

build: setup
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

web-build: setup
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

# The Debian package build/package/danceclub_<version>_<arch>.deb, from a Release build of
# the program alone.
package: setup
	cmake --preset package >/dev/null
	cmake --build --preset package -j $(JOBS)
	cd build/package && cpack -G DEB

install: build
	DESTDIR="$(DESTDIR)" cmake --install build/$(PRESET) --prefix "$(PREFIX)" --strip

web: web-build
	@echo "serving the game on http://$(HOST):$(PORT)/"
	cd build/web && python3 -m http.server $(PORT) --bind $(HOST)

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
	find app engine framework game tests bench fuzz web/icons -name '*.cpp' -o -name '*.h' 2>/dev/null | xargs clang-format -i

clean:
	rm -rf build
