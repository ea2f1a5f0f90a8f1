#!/usr/bin/env bash
# LAUNCH in a real terminal (tmux, 80x25): the title screen, Enter straight to
# System Specifications with the defaults (no GEN.DAT yet), Data Drive B, F1 saves
# GEN.DAT byte for byte and FORMGEN takes over the same process, asking for the
# data disk in drive B.
set -euo pipefail

BUILD=$(cd "${1:?usage: launch_handover_test.sh BUILD_DIR}" && pwd)
source "$(dirname "$0")/lib/tmux_session.sh"
mkdir -p "$WORK/run" "$WORK/drive_b"
keys() { T send-keys "$@"; }

start_in "$WORK/run" "FORMSMITH_DISPLAY=color FORMSMITH_DRIVE_B=$WORK/drive_b $BUILD/launch"

wait_for "▄██████████▄"
keys x   # anything but Enter leaves the title screen standing
keys Enter
# Blanks at the end of a row are lost on the way (the terminal may clear to the
# end of the line instead of writing them), so texts are matched without them.
wait_row 3 "PROGRAM DRIVE:"
wait_row 1 "VELMAR SOFTWARE - FORMSMITH"
wait_row 4 "DATA DRIVE:  A"
wait_row 7 "FORM FEED:  12"
wait_row 8 "CONDENSED PRINTING (ASCII):  27.15"
wait_row 9 "CANCEL CONDENSED PRINTING (ASCII):  27.18.128"
wait_row 22 " <F1> SAVE SPECS   <F2> DISKS REQ  <ESC> ABORT CHANGES  <F3> SEE COLOR CHANGE"
[ ! -e "$WORK/run/GEN.DAT" ] || fail "GEN.DAT written before F1"

keys Enter  # Program Drive stays A
keys B      # Data Drive B; the one-letter field is left by itself
keys F1

wait_until "GEN.DAT to be written" test -s "$WORK/run/GEN.DAT"
printf ' 7  1  0  0  0  0  12 ,27.18.128,27.15,B,A,\r\n' >"$WORK/expected"
cmp "$WORK/expected" "$WORK/run/GEN.DAT" || fail "GEN.DAT differs: $(od -c "$WORK/run/GEN.DAT")"

wait_row 3 " PLACE DATA DISK IN DRIVE B"
# FORMGEN replaced LAUNCH in the same process: the pane's shell started LAUNCH,
# and its child runs FORMGEN now; no shell or other process came in between.
child=$(pgrep -P "$(T display -p '#{pane_pid}')") || fail "the pane's shell runs no program"
exe=$(readlink "/proc/$child/exe" || true)
[ "$exe" = "$BUILD/formgen" ] || fail "the pane runs '$exe', not formgen"

echo "PASS"
