#!/bin/bash
# The real terminal backend end to end: terminal_host runs in a tmux pane of
# 80x25; keys go in with send-keys and the screen comes back with capture-pane.
# Every wait polls the screen, never sleeps a fixed time.
set -u
BUILD=$(cd "${1:?usage: terminal_test.sh BUILD_DIR}" && pwd)
source "$(dirname "$0")/lib/tmux_session.sh"
HOST=$BUILD/terminal_host
[ -x "$HOST" ] || fail "no terminal_host in $BUILD"
E2E_TERM=tmux-256color E2E_SOUND=on  # unless a run says otherwise

# Starts the host on a fresh server. It writes its pid, and its exit code once
# runInTerminal has returned (host_rc: not there when a signal killed it).
start() {
  new_server
  rm -f "$WORK"/*
  start_in "$WORK" "FORMSMITH_HOST_RESULT=$WORK/host_rc FORMSMITH_HOST_PID=$WORK/pid $HOST 2>$WORK/err"
  wait_row 1 'FORMSMITH TERMINAL TEST'
}

# The run is over: the host returned the code itself and the shell's modes are back.
expect_end() {
  expect_exit "$1"
  [ "$(cat "$WORK/host_rc" 2>/dev/null)" = "$1" ] || fail "the host did not return $1 itself"
  expect_modes_restored
}

key() {
  T send-keys "$1"
  wait_row 10 "Last key: $2"
}

CONTROLS=" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂"
BOXES=" ╔══╗ │é│ ░▒▓█"
# Rows 3 and 4 hold exactly the glyphs the host draws there.
expect_glyphs() {
  wait_row 4 "$BOXES"
  [ "$(row 3)" = "$CONTROLS" ] || fail "$1: control-code glyphs: $(row 3)"
  [ "$(row 4)" = "$BOXES" ] || fail "$1: CP437 glyphs: $(row 4)"
}

# --- screen: glyphs and colours
start
expect_glyphs "first screen"
has_sgr 1 97 && has_sgr 1 44 || fail "row 1 not bright white on blue"
has_sgr 5 93 && has_sgr 5 41 && has_sgr 5 5 || fail "row 5 not blinking yellow on red"
wait_row 7 'Colours: 256'

# --- keys
while read -r name text; do key "$name" "$text"; done <<'KEYS'
F1 F1
F5 F5
F10 F10
Up Up
Down Down
Left Left
Right Right
PageUp PgUp
PageDown PgDn
Home Home
End End
Insert Ins
Delete Del
BSpace Backspace
Enter Enter
Tab ^I
KEYS
key C-Up Up
key 'é' 'é'
T send-keys '€'
key F3 F3
wait_row 8 'Beeps: 1'
[ "$(T display -p '#{window_bell_flag}')" = 1 ] || fail "refused character did not ring the bell"
key Escape Esc
T send-keys M-x
key a a

# --- a window too small shows only the request; keys meanwhile are dropped
T resize-window -x 70 -y 20
wait_for 'Please enlarge this window to at least 80 columns by 25 rows.'
shows 'Last key' && fail "screen shown in a small window"
T send-keys b
T resize-window -x 80 -y 25
wait_row 1 'FORMSMITH TERMINAL TEST'
wait_row 10 'Last key: a'
expect_glyphs "after enlarging"

# --- hand-over: a missing program is an error, a present one takes the terminal
T send-keys m
wait_row 12 'Error 53'
T send-keys x
wait_row 1 'SECOND RUN'
key F2 F2
T send-keys q
expect_end 7

# --- the other ways out
start
T send-keys C-c
expect_end 130

start
kill -TERM "$(cat "$WORK/pid")"
expect_end 143

start
kill -HUP "$(cat "$WORK/pid")"
expect_end 129

start
T send-keys e
expect_end 1
grep -qx 'The host stopped on purpose.' "$WORK/err" || fail "message not on stderr: $(cat "$WORK/err")"

# --- an 8-colour terminal, with a locale that is not UTF-8, and one without colours
E2E_TERM=screen E2E_LANG=C start
wait_row 7 'Colours: 8'
expect_glyphs "in the C locale"
key 'é' 'é'
has_sgr 1 1 && has_sgr 1 44 || fail "8 colours: row 1 not bold on blue"
T send-keys q
expect_end 7

# silent too: the beep is still counted, the bell stays quiet
E2E_TERM=vt100 E2E_SOUND=off start
wait_row 7 'Colours: 0'
has_sgr 25 7 || fail "no colours: bottom bar not reverse video"
T send-keys b
key F4 F4
wait_row 8 'Beeps: 1'
[ "$(T display -p '#{window_bell_flag}')" = 0 ] || fail "bell rang with FORMSMITH_SOUND=off"
T send-keys q
expect_end 7

echo "terminal end-to-end: all passed"
