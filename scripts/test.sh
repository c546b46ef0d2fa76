#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
BUILD_DIR="${BUILD_DIR:-build}"
if [ $# -gt 0 ]; then
  exec ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$((2 * $(nproc)))" "$@"
fi
# The tests that bound the processor time a piece of work takes run afterwards, one at a time:
# on processors shared with other tests a run's processor time grows with their load (caches,
# sibling hardware threads), and the bound is the work's, not the machine's.
timed='^(CsvLineBounds|SelectFile)\.|^ListImportExportTest\.MegabyteLines|^AlmanacFileBadInput\.'
# Two tests per processor: most of a test's time goes waiting on timers, sockets, serial lines
# and reader threads, not computing. Both sets run whatever the first reports, and every failure
# of both is listed at the end, so that one red test hides none of the others.
failed=()
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$((2 * $(nproc)))" -E "$timed" || failed+=(parallel)
failures="$BUILD_DIR/Testing/Temporary/LastTestsFailed.log"
first=""
[ -f "$failures" ] && [ ${#failed[@]} -gt 0 ] && first=$(cat "$failures")
ctest --test-dir "$BUILD_DIR" --output-on-failure -j 1 -R "$timed" || failed+=(one-at-a-time)
if [ ${#failed[@]} -gt 0 ]; then
  echo "Tests failed:" >&2
  {
    [ -n "$first" ] && printf '%s\n' "$first"
    [[ " ${failed[*]} " == *" one-at-a-time "* ]] && [ -f "$failures" ] && cat "$failures"
  } | sed 's/^[0-9]*:/  /' >&2
  exit 1
fi
