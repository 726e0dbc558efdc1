#!/usr/bin/env bash
# Installs the library's two components from BUILD into a scratch prefix, then builds the
# consumer project against it: through find_package (shared and static), and with the flags
# of `pkg-config --cflags --libs tamsuvi` alone. Each program must run and give the checker's
# answers; the shared one must load the installed libtamsuvi.so.1.
set -euo pipefail
# FLAGS go to the compiler and the linker (a sanitized library's runtime).
build=${1:?usage: installed-consumer.sh BUILD CONSUMER SCRATCH CMAKE [FLAGS]}
consumer=${2:?}
scratch=${3:?}
cmake=${4:-cmake}
flags=${5:-}
rm -rf "$scratch"
prefix=$scratch/prefix
for component in library dev; do
    "$cmake" --install "$build" --prefix "$prefix" --component "$component" >/dev/null
done
fail() { echo "installed-consumer: $*" >&2; exit 1; }

expected="tamsuvi $(sed -n 's/^#define TAMSUVI_VERSION "\(.*\)"$/\1/p' "$prefix/include/tamsuvi.h")
37605030299 valid 03.05.1976 Mees
37605030298 check-digit  "
try() { # program, then how it was built
    local output
    output=$("$1" 37605030299 37605030298) || fail "$2: the program failed"
    [ "$output" = "$expected" ] || fail "$2: wrote
$output"
    echo "installed-consumer: $2: ok"
}

"$cmake" -S "$consumer" -B "$scratch/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
"$cmake" --build "$scratch/cmake" >/dev/null
ldd "$scratch/cmake/consumer" | grep -q "libtamsuvi.so.1 => $prefix/" ||
    fail "find_package: the program does not load the installed libtamsuvi.so.1"
try "$scratch/cmake/consumer" "find_package, shared"
if ldd "$scratch/cmake/consumer_static" | grep -q libtamsuvi; then
    fail "find_package: the static program loads libtamsuvi"
fi
try "$scratch/cmake/consumer_static" "find_package, static"

pc_file=$(find "$prefix" -name tamsuvi.pc)
[ -n "$pc_file" ] || fail "no tamsuvi.pc installed"
export PKG_CONFIG_PATH=$(dirname "$pc_file")
pkg_flags=$(pkg-config --cflags --libs tamsuvi)
mkdir -p "$scratch/pkg-config"
# shellcheck disable=SC2086 # the flags are words
cc -o "$scratch/pkg-config/consumer" "$consumer/consumer.c" $flags $pkg_flags
LD_LIBRARY_PATH=$(pkg-config --variable=libdir tamsuvi) try "$scratch/pkg-config/consumer" \
    "pkg-config"
[ "$(pkg-config --modversion tamsuvi)" = "$(sed -n 1p <<<"$expected" | cut -d' ' -f2)" ] ||
    fail "pkg-config --modversion is $(pkg-config --modversion tamsuvi)"
rm -rf "$scratch"
