#!/usr/bin/env bash
# Installs the library and the Python package from BUILD into a scratch prefix and runs the
# tests from a scratch folder on that installed package: `import tamsuvi` must find it there.
set -euo pipefail
build=${1:?usage: installed-python.sh BUILD SCRATCH CMAKE PYTHON TESTS TAMSUVI_CHECK}
scratch=${2:?}
cmake=${3:?}
python=${4:?}
tests=${5:?}
export TAMSUVI_CHECK=${6:?}
rm -rf "$scratch"
prefix=$scratch/prefix
for component in library python; do
    "$cmake" --install "$build" --prefix "$prefix" --component "$component" >/dev/null
done
package=$(dirname "$(find "$prefix" -name py.typed)")
library=$(dirname "$(find "$prefix" -name 'libtamsuvi.so.1')")
mkdir "$scratch/folder"
cp "$tests" "$scratch/folder/"
cd "$scratch/folder"
export PYTHONPATH=$(dirname "$package") LD_LIBRARY_PATH=$library
found=$("$python" -c 'import tamsuvi; print(tamsuvi.__file__)')
[ "$found" = "$package/__init__.py" ] || { echo "installed-python: imported $found" >&2; exit 1; }
"$python" -m unittest -q "$(basename "$tests")"
rm -rf "$scratch"
