# The two everyday commands: `make run` and `make test`. Both set up what is missing first.
PRESET ?= dev
ARGS ?=
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

.PHONY: setup build run test windows windows-test windows-package asan release bench fuzz analyze dist package package-chroot format format-check clean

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

# The Windows tests run too when the cross tool chain and Wine are there (setup installs them).
# The sanitizer run (PRESET=asan) leaves them out: the Windows build does not change with it.
test: build
	ctest --preset $(PRESET)
	@if [ "$(PRESET)" != dev ]; then \
		echo "test: the Windows tests run with the dev preset only"; \
	elif command -v i686-w64-mingw32-g++-posix >/dev/null && command -v wine >/dev/null; then \
		$(MAKE) --no-print-directory windows-test; \
	else \
		echo "test: missing tool: mingw-w64 or Wine is not installed (packages g++-mingw-w64-i686, wine), the Windows tests are left out"; \
	fi

# 32-bit Windows programs in build/win32, cross-built; test discovery and the tests run under
# Wine in a prefix of the build's own, inside one Wine session (tests/wine/session.sh).
WIN32_BUILD := build/win32
WINE_SESSION := tests/wine/session.sh $(WIN32_BUILD)/wineprefix

windows: setup
	cmake --preset win32 $(CMAKE_FLAGS)
	$(WINE_SESSION) cmake --build $(WIN32_BUILD) -j $(JOBS)

windows-test: windows
	$(WINE_SESSION) ctest --preset win32

# The Windows zip and MSI in build/win32-package, from a build of the two programs alone; then
# both are tried under Wine in fresh prefixes and built once more elsewhere to compare.
windows-package: setup
	cmake --preset win32-package $(CMAKE_FLAGS)
	cmake --build build/win32-package -j $(JOBS) --target windows_packages
	JOBS=$(JOBS) scripts/windows-package-check.sh build/win32-package $(CMAKE_FLAGS)

asan:
	$(MAKE) test PRESET=asan

release:
	$(MAKE) build PRESET=release

bench: release
	build/release/bench/checker_bench
	build/release/bench/generator_bench
	bench/cli-throughput.sh build/release/cli/tamsuvi-check
	bench/startup.sh build/release
	PYTHONPATH=build/release/python /usr/bin/python3 bench/python-bench.py

FUZZ_SECONDS ?= 60
fuzz: setup
	cmake --preset fuzz
	cmake --build build/fuzz -j $(JOBS)
	scripts/fuzz.sh build/fuzz $(FUZZ_SECONDS)

# The release tarball of the committed tree: build/dist/tamsuvi-VERSION.tar.gz.
dist:
	scripts/dist.sh build/dist

# The Debian source package and the binary ones (tamsuvi, tamsuvi-check, libtamsuvi1,
# libtamsuvi-dev, python3-tamsuvi and the -dbgsym ones)
# built by dpkg-buildpackage from the release tarball with debian/, in build/package; then
# checked and tried unpacked: nothing is installed on this machine. The tests are make test's,
# so they are not run a second time here.
PACKAGE_DIR := build/package
package: setup
	rm -rf $(PACKAGE_DIR)
	tree=$$(scripts/deb-tree.sh $(PACKAGE_DIR)) && cd $$tree && \
		DEB_BUILD_OPTIONS="nocheck parallel=$(JOBS)" DEB_BUILD_PROFILES=nocheck \
		dpkg-buildpackage -us -uc
	scripts/package-check.sh $(PACKAGE_DIR)
	@if command -v i686-w64-mingw32-g++-posix >/dev/null; then $(MAKE) --no-print-directory windows-package; fi

# The same packages built twice, with every test, in throw-away Debian 12 chroots, checked,
# installed and tried there, and compared byte for byte (takes long: not part of make test).
package-chroot:
	scripts/chroot-build.sh build/chroot $(JOBS)

analyze: build
	scripts/analyze.sh $(BUILD)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf build
