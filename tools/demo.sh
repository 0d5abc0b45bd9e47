#!/usr/bin/env bash
# Builds Rewynd, installs it into a Wine prefix of its own (build/demo-prefix), records a
# few changes with the recorder stand-in so there is something to undo, and runs Rewynd
# in a Wine desktop window whose taskbar shows the tray icon.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
ensure_packages
build_windows x86_64 -DREWYND_TESTS=OFF
WIN="$BUILD/win-x86_64"

ensure_display
# Every demo starts from a fresh prefix, so the scenario's files and the journal are new.
rm -rf "$BUILD/demo-prefix"
start_wine "$BUILD/demo-prefix"
trap stop_wine EXIT

echo "Installing into $WINEPREFIX"
wine "$WIN/setup.exe" /from "$(winepath -w "$WIN")" >/dev/null

if [ -x "$WIN/recorder.exe" ] && [ -f "$ROOT/tools/demo-scenario.txt" ]; then
    echo "Recording the demo changes"
    wine "$WIN/recorder.exe" "$(winepath -w "$ROOT/tools/demo-scenario.txt")"
fi

echo "Starting Rewynd (close the Wine desktop window, or choose Unload in the tray menu, to end it)"
wine explorer /desktop=Rewynd,1024x768 "C:\\Program Files\\Quiet Lantern\\Rewynd\\Rewynd.exe"
