# The two set-up commands: `make run` (the client on its demo data) and `make test` (every test).
JOBS ?= $(shell nproc)
# Tests run as many at a time as there are cores.
TEST_JOBS ?= $(JOBS)
GEN := -G Ninja
# Compiler cache hits across checkouts in other folders (CI builds a fresh clone), also for the
# sources that use the precompiled headers.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

# `make hostile`: launches of the real client against a service that answers badly, and the first
# launch's seed.
HOSTILE_LAUNCHES ?= 300
HOSTILE_SEED ?= 1

# The sanitizers' settings for whatever runs the test build.
SANITIZER_ENV := ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	UBSAN_OPTIONS=print_stacktrace=1:suppressions=$(CURDIR)/tools/sanitizers/ubsan.supp
# The tests run unsymbolized: starting the symbolizer on a test program takes longer than most
# suites (the leak check at exit would start it in every process). The failure report
# symbolizes the stacks of the failed tests afterwards (tools/show-test-failures.sh).
TEST_SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=0 \
	UBSAN_OPTIONS=print_stacktrace=1:symbolize=0:suppressions=$(CURDIR)/tools/sanitizers/ubsan.supp

# `make monkey`: the monkey's seed, its events over one demo walk, and the minutes to keep walking.
SEED ?= 1
EVENTS ?= 2000
MINUTES ?= 5

# `make fuzz`: seconds per fuzz target, and how many targets run at a time.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)

.PHONY: run test test-tsan bench fuzz hostile monkey deps deps-fuzz configure-release build-release build-walk build-test build-tsan build-fuzz clean

deps:
	@bash tools/install-deps.sh

deps-fuzz:
	@bash tools/install-deps.sh fuzz

# The release tree: `make run` builds only what the walk needs (the client, the demo and the tools
# they are made with); `make bench` builds all of it, the benchmark programs too.
configure-release: deps
	@cmake -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=Release -DLUMO_TESTS=OFF >/dev/null

build-release: configure-release
	@cmake --build build/release -j $(JOBS)

build-walk: configure-release
	@cmake --build build/release -j $(JOBS) --target lumo-client lumo-demo-run

# The tests' one build: clang, Debug with AddressSanitizer and UndefinedBehaviorSanitizer, warnings
# as errors. The sanitizers catch all a plain Debug run would, and more; line tables are all their
# reports need. clang compiles it in half the time GCC takes, and keeps the tree clang-clean for
# the fuzz build; `make run` builds with the system's default compiler. No precompiled headers
# here: a precompiled header records the folder it was made in, so a fresh clone would miss the
# compiler cache for every source; without it, the cache serves any clone of code built before.
build-test: deps
	@cmake -S . -B build/test $(GEN) -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
		-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
		-DLUMO_SANITIZE=ON -DLUMO_WERROR=ON -DLUMO_BENCHMARKS=OFF -DLUMO_PCH=OFF >/dev/null
	@cmake --build build/test -j $(JOBS)

# The tests under ThreadSanitizer (clang 14), in a tree of their own; not part of `make test`.
# Every test program whose code runs on more than one thread (the network thread, background
# queues, media decoding, the download queue): all but those of the layering, the graphics, the
# outside stand-ins, storage and the fuzz corpora (ctest labels); TSAN_LABELS narrows it further
# (a ctest -L pattern, e.g. TSAN_LABELS='^(net|course)_tests$'). The build runs its own tools (the
# media maker) under the same suppressions.
TSAN_LABELS ?= .
TSAN_EXCLUDE := ^(layering_tests|graphics_tests|outside_tests|storage_tests|fuzz_corpus)$$
TSAN_ENV := TSAN_OPTIONS=halt_on_error=0:second_deadlock_stack=1:suppressions=$(CURDIR)/tools/sanitizers/tsan.supp
build-tsan: deps
	@cmake -S . -B build/tsan $(GEN) -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
		-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
		-DLUMO_TSAN=ON -DLUMO_WERROR=ON -DLUMO_BENCHMARKS=OFF -DLUMO_PCH=OFF >/dev/null
	@$(TSAN_ENV) cmake --build build/tsan -j $(JOBS)

test-tsan: build-tsan
	@echo "== tests, under ThreadSanitizer"
	@cd build/tsan && $(TSAN_ENV) bash ../../tools/with-display.sh ctest -j $(TEST_JOBS) --output-on-failure \
		--no-tests=error -L '$(TSAN_LABELS)' -LE '$(TSAN_EXCLUDE)'

# The fuzz targets (fuzz/) with libFuzzer, the libraries instrumented for them (clang 14).
build-fuzz: deps-fuzz
	@CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz $(GEN) -DCMAKE_BUILD_TYPE=Debug -DLUMO_FUZZ=ON \
		-DLUMO_TESTS=OFF -DLUMO_BENCHMARKS=OFF >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target lumo_fuzz_targets

# The web views' engine needs an X display: tools/with-display.sh starts a virtual one (Xvfb)
# when DISPLAY is unset.
run: build-walk
	@bash tools/with-display.sh build/release/tools/demo-run/lumo-demo-run --home build/demo-run-home \
		--resources build/release/resources --out build/demo-run

test: build-test
	@echo "== tests, under AddressSanitizer and UndefinedBehaviorSanitizer"
	@cd build/test && $(TEST_SANITIZER_ENV) bash ../../tools/with-display.sh ctest -j $(TEST_JOBS) --output-on-failure --no-tests=error \
		|| { bash ../../tools/show-test-failures.sh .; exit 1; }

# Runs every fuzz target for FUZZ_SECONDS; fails when any finds something (build/fuzz/findings/).
fuzz: build-fuzz
	@bash fuzz/run.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The real client against a service that answers badly (tools/hostile-launch): fails when a launch
# crashes, stalls its main loop or loses its session.
hostile: build-test
	@cd build/test && $(SANITIZER_ENV) bash ../../tools/with-display.sh tools/hostile-launch/lumo-hostile-launch \
		--launches $(HOSTILE_LAUNCHES) --seed $(HOSTILE_SEED) --out hostile-launch

# The monkey over the demo walk in the test build (tools/demo/monkey): fails on a crash, a sanitizer
# report, an alert without a button, a stuck spinner or a trapped screen, with the seed and trail.
monkey: build-test
	@cd build/test && $(SANITIZER_ENV) bash ../../tools/with-display.sh tools/demo/monkey/lumo-demo-monkey \
		--seed $(SEED) --events $(EVENTS) --minutes $(MINUTES) --out demo-monkey --home demo-monkey-home

bench: build-release
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf build
