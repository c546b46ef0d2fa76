#!/usr/bin/env bash
# Installs what is missing, builds, and starts the main program on the demo data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
BUILD_DIR="${BUILD_DIR:-build}"
# SUITE_PROGRAM names the program to start (e.g. SUITE_PROGRAM=Zuduzuro); Geodetic otherwise.
# Only that program is built, with the libraries it links: not the tests nor the benchmarks.
program="${SUITE_PROGRAM:-Geodetic}"
case "$program" in
  Geodetic | Zuduzuro | Acoustic | Orbisol | Marevo | NavHost) ;;
  *)
    echo "SUITE_PROGRAM names one of Geodetic, Zuduzuro, Acoustic, Orbisol, Marevo and NavHost, not $program." >&2
    exit 1
    ;;
esac
scripts/build.sh "$program"
programs=("$program")

# The programs write their settings, caches and files onto drive C:. They run on a copy of the
# demo data outside the checkout, so that a run leaves the checkout as it was; the copy is made
# once, kept between runs, and made anew when the checkout's demo data change.
if [ -z "${SUITE_DRIVE_C:-}" ]; then
  demo_home="${XDG_DATA_HOME:-$HOME/.local/share}/survey-suite"
  # The demo's own files, as the checkout holds them now (what earlier runs left in an old
  # checkout's demo folder does not count).
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    stamp=$(git ls-files -z -- data/demo | LC_ALL=C sort -z | xargs -0 sha1sum | sha1sum | cut -c1-40)
  else
    stamp=$(find data/demo -type f -print0 | LC_ALL=C sort -z | xargs -0 sha1sum | sha1sum | cut -c1-40)
  fi
  # The copy has a folder of its own: "demo" beside it is where `cmake --install` puts the
  # installed demo, and an install there would reset the copy with whatever the user changed.
  copy="$demo_home/run-demo"
  old_copy="$demo_home/demo"
  # A copy that an earlier run.sh kept in the install's folder (its stamp tells it from an
  # install) moves to the new folder with what the programs wrote into it. Where a suite was
  # installed over it, the install keeps its folder: the copy is duplicated and the stamp taken
  # off the install.
  if [ ! -e "$copy" ] && [ -f "$old_copy/.demo-stamp" ]; then
    prefix_bin="$(dirname "$(dirname "$demo_home")")/bin"
    installed=0
    for p in Geodetic Zuduzuro Acoustic Orbisol Marevo NavHost; do
      [ -x "$prefix_bin/$p" ] && installed=1
    done
    echo "Moving the demo copy of earlier runs from $old_copy to $copy."
    if [ "$installed" = 1 ]; then
      rm -rf "$copy.new"
      cp -a "$old_copy" "$copy.new" && mv "$copy.new" "$copy" && rm -f "$old_copy/.demo-stamp"
    else
      mv "$old_copy" "$copy"
    fi
  fi
  if [ ! -f "$copy/.demo-stamp" ] || [ "$(cat "$copy/.demo-stamp")" != "$stamp" ]; then
    echo "Copying the demo data to $copy."
    mkdir -p "$demo_home"
    rm -rf "$copy.new"
    cp -a data/demo "$copy.new"
    # Too large to be kept in the repository: the sand-wave drawing (for seeing the loading
    # dialog at work) is written into the copy.
    if ! python3 data/demo/make_demo_sand_waves.py "$copy.new" >/dev/null; then
      echo "The demo's sand-wave drawing could not be written; the copy goes without it." >&2
    fi
    printf '%s\n' "$stamp" > "$copy.new/.demo-stamp"
    rm -rf "$copy"
    mv "$copy.new" "$copy"
  fi
  export SUITE_DRIVE_C="$copy"
fi
echo "Drive C: is $SUITE_DRIVE_C"
# The demo's tide port files are stored under names of their own; the names the tide reader
# looks for are made beside them as links.
tides="$SUITE_DRIVE_C/MyData/Tides"
for ports in "$tides"/PORTS[0-9][0-9].DAT; do
  [ -e "$ports" ] && ln -sf "$(basename "$ports")" "$tides/Part3${ports##*PORTS}"
done

# The Geodetic program and NavHost listen for NMEA on the demo's UDP input: a recorded capture
# is replayed to it in the background while the program runs (SUITE_DEMO_REPLAY=0 turns that
# off). NavHost gets the vessel's run over the demo site with its AIS targets.
replay_pid=""
stop_replay() {
  if [ -n "$replay_pid" ]; then
    kill "$replay_pid" 2>/dev/null || true
    wait "$replay_pid" 2>/dev/null || true
  fi
}
capture=""
case "${programs[0]}" in
  Geodetic) capture=data/demo/MyData/demo_gnss.nmea ;;
  NavHost) capture=data/demo/MyData/demo_navigation.nmea ;;
esac
if [ -n "$capture" ] && [ "${SUITE_DEMO_REPLAY:-1}" != 0 ] && command -v python3 >/dev/null; then
  python3 data/demo/replay_nmea.py "$capture" 10110 &
  replay_pid=$!
  trap stop_replay EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  echo "Replaying $capture to UDP port 10110 (pid $replay_pid)."
fi
status=0
"$BUILD_DIR/apps/${programs[0]}" "$@" || status=$?
exit "$status"
