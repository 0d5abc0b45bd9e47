#!/usr/bin/env bash
# Runs every test: the platform-free core natively (also under ASan/UBSan and libFuzzer),
# the Windows program and tools under Wine, and a compile of the 32-bit build.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
ensure_packages
trap stop_wine EXIT

failed=0
step() { echo; echo "== $*"; }

step "Native build and tests"
build_native
(cd "$BUILD/native" && ctest -j "$JOBS" --output-on-failure) || failed=1

step "Native tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$ROOT" -B "$BUILD/asan" -DCMAKE_BUILD_TYPE=Debug -DREWYND_SANITIZE=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DREWYND_FUZZ=ON >/dev/null
cmake --build "$BUILD/asan" -j "$JOBS"
(cd "$BUILD/asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1 ctest -j "$JOBS" --output-on-failure) || failed=1

step "Fuzzers, a short fixed run each"
for f in "$BUILD"/asan/fuzz_*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    # New finds go to a scratch folder first, so the run never writes into the sources.
    scratch="$BUILD/asan/corpus-$name"
    mkdir -p "$scratch"
    corpus=()
    [ -d "$ROOT/tests/fuzz/corpus/${name#fuzz_}" ] && corpus=("$ROOT/tests/fuzz/corpus/${name#fuzz_}")
    "$f" -runs=20000 -seed=1 -max_len=65536 "$scratch" "${corpus[@]}" >"$BUILD/asan/$name.log" 2>&1 \
        || { tail -30 "$BUILD/asan/$name.log"; failed=1; }
    echo "$name: $(tail -1 "$BUILD/asan/$name.log")"
done

step "Windows build (x86_64) and the tests under Wine"
build_windows x86_64 -DREWYND_TESTS=ON
ensure_display
# Wine's services take the trash folder from the environment they start in: the same
# as the tests', so files sent to the Recycle Bin land where the tests look.
export XDG_DATA_HOME="$BUILD/win-x86_64/xdg-data"
mkdir -p "$XDG_DATA_HOME"
start_wine "$BUILD/win-x86_64/wineprefix"
(cd "$BUILD/win-x86_64" && ctest --output-on-failure) || failed=1

step "32-bit Windows build (compile only)"
build_windows i686 -DREWYND_TESTS=OFF

echo
if [ "$failed" -ne 0 ]; then echo "Some tests FAILED"; exit 1; fi
echo "All tests passed"
