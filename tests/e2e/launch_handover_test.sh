#!/usr/bin/env bash
# LAUNCH in a real terminal (tmux, 80x25): the title screen, Enter straight to
# System Specifications with the defaults (no GEN.DAT yet), Data Drive B, F1 saves
# GEN.DAT byte for byte and FORMGEN takes over the same process, asking for the
# data disk in drive B.
set -euo pipefail

build_dir=$(cd "${1:?usage: launch_handover_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
sock="launch_e2e_$$"
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/run" "$work/drive_b"
cat >"$work/tmux.conf" <<CONF
set -g remain-on-exit on
set -g default-terminal xterm-256color
set -g status off
CONF

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  tmux -L "$sock" capture-pane -p -t e2e >&2 || true
  exit 1
}

# Blanks at the end of a row are lost on the way (the terminal may clear to the
# end of the line instead of writing them), so texts are matched without them.
screen() { tmux -L "$sock" capture-pane -p -t e2e; }

# Polls the screen until it shows the text, for at most 20 seconds.
wait_for() {
  local want=$1 deadline=$((SECONDS + 20))
  while ((SECONDS < deadline)); do
    if screen | grep -qF -- "$want"; then return 0; fi
    if [ "$(tmux -L "$sock" display -p -t e2e '#{pane_dead}')" = 1 ]; then
      fail "the program ended while waiting for: $want"
    fi
    sleep 0.1
  done
  fail "timed out waiting for: $want"
}

expect_screen() {
  screen | grep -qF -- "$1" || fail "screen does not show: $1"
}

keys() { tmux -L "$sock" send-keys -t e2e "$@"; }

tmux -L "$sock" -u -f "$work/tmux.conf" new-session -d -s e2e -x 80 -y 25 -c "$work/run" \
  env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 FORMSMITH_DISPLAY=color \
  FORMSMITH_SOUND=off FORMSMITH_DRIVE_B="$work/drive_b" "$build_dir/launch"

wait_for "▄██████████▄"
keys x   # anything but Enter leaves the title screen standing
keys Enter
wait_for "PROGRAM DRIVE:"
expect_screen "VELMAR SOFTWARE - FORMSMITH"
expect_screen "DATA DRIVE:  A"
expect_screen "FORM FEED:  12"
expect_screen "CONDENSED PRINTING (ASCII):  27.15"
expect_screen "CANCEL CONDENSED PRINTING (ASCII):  27.18.128"
expect_screen " <F1> SAVE SPECS   <F2> DISKS REQ  <ESC> ABORT CHANGES  <F3> SEE COLOR CHANGE"
[ ! -e "$work/run/GEN.DAT" ] || fail "GEN.DAT written before F1"

keys Enter  # Program Drive stays A
keys B      # Data Drive B; the one-letter field is left by itself
keys F1

deadline=$((SECONDS + 20))
until [ -s "$work/run/GEN.DAT" ]; do
  ((SECONDS < deadline)) || fail "GEN.DAT was not written"
  sleep 0.1
done
printf ' 7  1  0  0  0  0  12 ,27.18.128,27.15,B,A,\r\n' >"$work/expected"
cmp "$work/expected" "$work/run/GEN.DAT" || fail "GEN.DAT differs: $(od -c "$work/run/GEN.DAT")"

wait_for " PLACE DATA DISK IN DRIVE B"
# FORMGEN replaced LAUNCH in the same process: no shell came in between.
pid=$(tmux -L "$sock" display -p -t e2e '#{pane_pid}')
exe=$(readlink "/proc/$pid/exe" || true)
[ "$exe" = "$build_dir/formgen" ] || fail "the pane runs '$exe', not formgen"

echo "PASS"
