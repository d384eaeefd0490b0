# The two commands of the README: `make run` and `make test`. Both set up the machine first.
.PHONY: run test build setup frontend configure-release configure-asan bench fuzz format clean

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

# Long fuzzing (make test runs a minute of it): FUZZ_SECONDS=3600 by default.
FUZZ_SECONDS ?= 3600
fuzz: setup
	@scripts/fuzz $(FUZZ_SECONDS)

format: setup
	@scripts/format

clean:
	rm -rf build
