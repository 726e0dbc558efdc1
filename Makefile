# The two everyday commands: `make run` and `make test`. Both set up what is missing first.
PRESET ?= dev
ARGS ?=
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

.PHONY: setup build run test asan release bench fuzz analyze package format format-check clean

setup:
	@scripts/setup.sh

build: setup
	cmake --preset $(PRESET) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/tamsuvi ]; then \
		$(BUILD)/tamsuvi $(ARGS); \
	else \
		$(BUILD)/cli/tamsuvi-check 37605030299 49403136526 $(ARGS); \
	fi

test: build
	ctest --preset $(PRESET)

asan:
	$(MAKE) test PRESET=asan

release:
	$(MAKE) build PRESET=release

bench: release
	build/release/bench/checker_bench
	bench/cli-throughput.sh build/release/cli/tamsuvi-check

FUZZ_SECONDS ?= 60
fuzz: setup
	cmake --preset fuzz
	cmake --build build/fuzz -j $(JOBS)
	scripts/fuzz.sh build/fuzz $(FUZZ_SECONDS)

# The Debian package from the release build, then installed here and tried.
package: release
	cd build/release && cpack -G DEB
	scripts/package-check.sh build/release

analyze: build
	scripts/analyze.sh $(BUILD)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf build
