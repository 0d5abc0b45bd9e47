# Shared set-up of the two top-level commands: Debian packages, builds, the Wine prefix
# and a display. Sourced by tools/demo.sh and tools/test.sh, never run by itself.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${REWYND_BUILD:-$ROOT/build}
JOBS=$(nproc 2>/dev/null || echo 2)

PACKAGES=(cmake g++ make mingw-w64 wine wine64 xvfb x11-utils googletest libgtest-dev
          libbenchmark-dev liblz4-dev clang libclang-rt-14-dev imagemagick xdotool)

ensure_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo=sudo
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    fi
}

build_native() {
    cmake -S "$ROOT" -B "$BUILD/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$BUILD/native" -j "$JOBS"
}

build_windows() {
    local arch=${1:-x86_64}
    shift || true
    cmake -S "$ROOT" -B "$BUILD/win-$arch" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-$arch.cmake" "$@" >/dev/null
    cmake --build "$BUILD/win-$arch" -j "$JOBS"
}

# A display: the one set, or our own Xvfb.
XVFB_PID=""
ensure_display() {
    if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
        return
    fi
    local n
    for n in 91 92 93 94 95 96 97 98 99; do
        [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        XVFB_PID=$!
        export DISPLAY=":$n"
        for _ in $(seq 50); do
            xdpyinfo >/dev/null 2>&1 && { echo "No display: running on Xvfb $DISPLAY"; return; }
            sleep 0.1
        done
    done
    echo "could not start Xvfb" >&2
    return 1
}

# The Wine prefix lives in the build tree; one wineserver stays up for the whole run.
start_wine() {
    export WINEPREFIX="$1"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Creating Wine prefix $WINEPREFIX"
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w
    fi
    wineserver -p >/dev/null 2>&1 &
    # Bring up Wine's own services now, with their output away from ours: started
    # by a test, they would inherit its pipes and keep ctest waiting for ever.
    wine cmd /c exit >/dev/null 2>&1 </dev/null || true
}

stop_wine() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1 || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
}
