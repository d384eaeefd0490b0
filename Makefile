# The two commands of the README: `make run` and `make test`. Both set up the machine first.
.PHONY: run test build setup frontend configure-release configure-asan bench fuzz load soak package format page-types clean

JOBS ?= $(shell nproc)

setup:
	@scripts/setup

frontend: setup
	@if [ -f frontend/package.json ]; then cd frontend && npm run --silent build; fi

configure-release: frontend
	@cmake --preset release >/dev/null

configure-asan: frontend
	@cmake --preset asan >/dev/null

build: configure-release
	@cmake --build --preset release -j $(JOBS)

run: build
	@build/release/fernbook

test: configure-asan
	@scripts/test-all

bench: build
	@scripts/bench-all

# Long fuzzing: FUZZ_SECONDS (default 3600) for each target in turn (make test runs 60 s each).
FUZZ_SECONDS ?= 3600
fuzz: setup
	@scripts/fuzz $(FUZZ_SECONDS)

# The Debian package of the release build, written to build/release/.
package: build
	@cd build/release && cpack -G DEB

# Eight clients on the bridge under ThreadSanitizer: LOAD_SECONDS (default 60) of calls, then
# the checks; any race report fails it.
LOAD_SECONDS ?= 60
load: frontend
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS) --target bridge_load
	@FERNBOOK_LOAD_SECONDS=$(LOAD_SECONDS) TSAN_OPTIONS="second_deadlock_stack=1" \
		build/tsan/tests/bridge_load

# A writer on the bridge killed SOAK_KILLS times (default 10,000) at random moments, the file
# checked after each kill (make test runs 200 of them); hours under the sanitizers.
SOAK_KILLS ?= 10000
soak: configure-asan
	@cmake --build --preset asan -j $(JOBS) --target crash_consistency
	@FERNBOOK_CRASH_KILLS=$(SOAK_KILLS) build/asan/tests/crash_consistency

format: setup
	@scripts/format

# The interface's records, inputs and operation table (frontend/src/api), written from the
# backend's record field lists and bound operations; make test fails while they differ.
page-types: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target page_types
	@scripts/page-types build/asan/page_types

clean:
	rm -rf build
