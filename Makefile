# The two set-up commands: `make run` (the client on its demo data) and `make test` (every test).
JOBS ?= $(shell nproc)
GEN := -G Ninja
# Compiler cache hits across checkouts in other folders (CI builds a fresh clone).
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: run test bench deps build-release build-test build-asan clean

deps:
	@bash tools/install-deps.sh

build-release: deps
	@cmake -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=Release -DLUMO_TESTS=OFF >/dev/null
	@cmake --build build/release -j $(JOBS)

build-test: deps
	@cmake -S . -B build/test $(GEN) -DCMAKE_BUILD_TYPE=Debug -DLUMO_BENCHMARKS=OFF >/dev/null
	@cmake --build build/test -j $(JOBS)

build-asan: deps
	@cmake -S . -B build/asan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DLUMO_SANITIZE=ON -DLUMO_BENCHMARKS=OFF >/dev/null
	@cmake --build build/asan -j $(JOBS)

run: build-release
	@build/release/app/shell/lumo-client --home build/demo-home --resources build/release/resources

test: build-test build-asan
	@echo "== tests"
	@cd build/test && ctest -j $(JOBS) --output-on-failure --no-tests=error
	@echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
	@cd build/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest -j $(JOBS) --output-on-failure --no-tests=error

bench: build-release
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf build
