# shellcheck shell=bash
# Shared by the end-to-end scripts: a private tmux server at 80x25 running one
# program, and waits that poll the screen instead of sleeping a fixed time.
# Sourced with BUILD set; gives WORK (a temporary directory, removed at exit).
# Works in scripts with `set -euo pipefail` as well as with `set -u`.
unset TMUX  # a private server, even when the tests themselves run inside tmux
WORK=$(mktemp -d)
SOCKET=formsmith-e2e-$$
# T reads SOCKET at each call, so new_server below takes effect at once.
T() { tmux -L "$SOCKET" "$@"; }
trap 'T kill-server 2>/dev/null || true; rm -rf "$WORK"' EXIT

# How long any wait may take, in seconds; every wait polls each 0.1 s.
E2E_TIMEOUT=${E2E_TIMEOUT:-15}

fail() {
  echo "FAIL: $*"
  if [ -s "$WORK/rc" ]; then echo "  (the program had ended, exit code $(cat "$WORK/rc"))"; fi
  T capture-pane -p 2>/dev/null | sed 's/^/  | /' || true
  exit 1
}
screen() { T capture-pane -p; }
row() { screen | sed -n "${1}p"; }
shows() { screen | grep -qF -- "$1"; }
row_has() { row "$1" | grep -qF -- "$2"; }

# Runs the command (its arguments) until it succeeds; fails, naming what it
# waited for, once E2E_TIMEOUT has passed.
wait_until() {
  local what=$1 i
  shift
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  fail "timed out waiting for $what"
}
wait_for() { wait_until "the screen to show: $1" shows "$1"; }
# Waits until row $1 of the screen holds the text $2 (anywhere in the row).
wait_row() { wait_until "row $1 to show: $2" row_has "$1" "$2"; }

# The character at a row and column (both from 1; a UTF-8 locale counts glyphs).
cell() {
  local line
  line=$(row "$1")
  printf '%s' "${line:$(($2 - 1)):1}"
}
# The editor's blinking cursor shape (overtype or insert) in a cell. Each field
# discards keys typed ahead, so a script types only once the cursor is there.
cursor_at() {
  local c
  c=$(cell "$1" "$2")
  [ "$c" = "▒" ] || [ "$c" = "▬" ]
}
wait_cursor() { wait_until "the cursor at row $1, column $2" cursor_at "$1" "$2"; }

# Whether a row, as the terminal holds it, is drawn with an SGR code.
has_sgr() { T capture-pane -p -e | sed -n "${1}p" | grep -qE $'\e\\[([0-9]+;)*'"$2"'(;[0-9]+)*m'; }

# Runs a command line in the pane from directory $1, in a colour xterm with a
# UTF-8 locale and sound off; E2E_TERM, E2E_LANG and E2E_SOUND, read at each
# call, change those. The shell's tty modes before and after the program land in
# $WORK/before and $WORK/after, then its exit code in $WORK/rc.
start_in() {
  local dir=$1
  shift
  T -f /dev/null new-session -d -x 80 -y 25 \
    "cd $dir && stty -g > $WORK/before && env -u LC_ALL -u LC_CTYPE TERM=${E2E_TERM:-xterm-256color} \
     LANG=${E2E_LANG:-C.UTF-8} FORMSMITH_SOUND=${E2E_SOUND:-off} $*; rc=\$?; \
     stty -g > $WORK/after; echo \$rc > $WORK/rc; sleep 600"
}
# Ends this server and moves to a fresh one for the next start (a new session
# must not reach a server that is still exiting); forgets the last run's files.
new_server() {
  T kill-server 2>/dev/null || true
  E2E_SERVERS=$((${E2E_SERVERS:-0} + 1))
  SOCKET=formsmith-e2e-$$-$E2E_SERVERS
  rm -f "$WORK/rc" "$WORK/before" "$WORK/after"
}
# Waits for the program to end and checks its exit code.
expect_exit() {
  wait_until "the program to end" test -s "$WORK/rc"
  [ "$(cat "$WORK/rc")" = "$1" ] || fail "exit code $(cat "$WORK/rc"), wanted $1"
}
# After expect_exit: the shell has its tty modes back as they were.
expect_modes_restored() { cmp -s "$WORK/before" "$WORK/after" || fail "tty modes not restored"; }

# A data disk in directory $1: one employer, ACME, with one W-2 recipient, SMITH.
one_w2_recipient() {
  {
    printf '%-30s%-30s%-30s' 'ACME WIDGETS INTERNATIONAL' '1 MAIN ST' 'AUSTIN TX 78701'
    printf '%-12s%-12s%-12s%-1s%12s' '74-1234567' '' '' '1' '0.00'
    printf '\001\000'
    printf '%-9s%-7s%-12s' 'ER1' '' ''
  } >"$1/EPLR.90"
  {
    printf '%-14s%-19s%-30s%-30s%-11s' 'JOHN' 'SMITH' '17 PINE ST' 'AUSTIN TX 78702' '123-45-6789'
    printf '\001\000\001\000'
  } >"$1/ER1.90"
  printf ' 1 \r\n' >"$1/EMPDAT.90"
}
# From the OTHER PRINTING menu of the recipient screen back out, and Q.
quit_from_other_printing() {
  T send-keys Escape
  wait_for "<F3> OTHER PRINTING"
  T send-keys Escape
  wait_for " REC  EMPLOYER/PAYEE"
  T send-keys q
  expect_exit 0
}
