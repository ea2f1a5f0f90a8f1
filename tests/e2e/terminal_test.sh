#!/bin/bash
# The real terminal backend end to end: the terminal host (a disabled test of
# unit_tests) runs in a tmux pane of 80x25; keys go in with send-keys and the
# screen comes back with capture-pane. Every wait polls the screen, never sleeps
# a fixed time.
set -u
BUILD=${1:?usage: terminal_test.sh BUILD_DIR}
HOST=$(cd "$BUILD" && pwd)/unit_tests
WORK=$(mktemp -d)
unset TMUX  # a private server, even when the tests themselves run inside tmux
# A fresh server for every run: a new session must not reach one still exiting.
RUN=0
T() { tmux -L "formsmith-term-$$-$RUN" "$@"; }
trap 'T kill-server 2>/dev/null; rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*"
  T capture-pane -p 2>/dev/null | sed 's/^/  | /'
  exit 1
}

# Starts the host in a fresh pane; the pane records the tty modes before and
# after, and the host's exit code.
start() {
  T kill-server 2>/dev/null
  RUN=$((RUN + 1))
  rm -f "$WORK"/*
  T -f /dev/null new-session -d -x 80 -y 25 \
    "stty -g > $WORK/before; env -u LC_ALL -u LC_CTYPE TERM=${TERM_FOR_HOST:-tmux-256color} \
     LANG=${LANG_FOR_HOST:-C.UTF-8} FORMSMITH_SOUND=${SOUND_FOR_HOST:-on} \
     FORMSMITH_HOST_RESULT=$WORK/rc FORMSMITH_HOST_PID=$WORK/pid \
     $HOST --gtest_also_run_disabled_tests --gtest_filter='TerminalHost.*' >/dev/null 2>$WORK/err; \
     stty -g > $WORK/after; touch $WORK/done; sleep 600"
  wait_for 'FORMSMITH TERMINAL TEST'
}

screen_text() { T capture-pane -p; }

wait_for() {
  for _ in $(seq 100); do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "screen never showed: $1"
}

wait_file() {
  for _ in $(seq 100); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  fail "no $1"
}

row() { screen_text | sed -n "${1}p"; }

# The run is over: exit code as expected and the shell's modes as they were.
expect_end() {
  wait_file "$WORK/done"
  [ "$(cat "$WORK/rc" 2>/dev/null)" = "$1" ] || fail "exit code $(cat "$WORK/rc" 2>/dev/null), wanted $1"
  cmp -s "$WORK/before" "$WORK/after" || fail "tty modes not restored"
}

key() {
  T send-keys "$1"
  wait_for "Last key: $2"
}

# --- screen: glyphs and colours
start
[ "$(row 3)" = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂" ] || fail "control-code glyphs: $(row 3)"
[ "$(row 4)" = " ╔══╗ │é│ ░▒▓█" ] || fail "CP437 glyphs: $(row 4)"
sgr() { T capture-pane -p -e | sed -n "${1}p" | grep -qE $'\e\\[([0-9]+;)*'"$2"'(;[0-9]+)*m'; }
sgr 1 97 && sgr 1 44 || fail "row 1 not bright white on blue"
sgr 5 93 && sgr 5 41 && sgr 5 5 || fail "row 5 not blinking yellow on red"
wait_for 'Colours: 256'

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
wait_for 'Beeps: 1'
[ "$(T display -p '#{window_bell_flag}')" = 1 ] || fail "refused character did not ring the bell"
key Escape Esc
T send-keys M-x
key a a

# --- a window too small shows only the request; keys meanwhile are dropped
T resize-window -x 70 -y 20
wait_for 'Please enlarge this window to at least 80 columns by 25 rows.'
screen_text | grep -q 'Last key' && fail "screen shown in a small window"
T send-keys b
T resize-window -x 80 -y 25
wait_for 'FORMSMITH TERMINAL TEST'
wait_for 'Last key: a'
[ "$(row 3)" = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂" ] || fail "screen not whole after enlarging"

# --- hand-over: a missing program is an error, a present one takes the terminal
T send-keys m
wait_for 'Error 53'
T send-keys x
wait_for 'SECOND RUN'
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
TERM_FOR_HOST=screen LANG_FOR_HOST=C start
wait_for 'Colours: 8'
[ "$(row 4)" = " ╔══╗ │é│ ░▒▓█" ] || fail "glyphs in the C locale: $(row 4)"
key 'é' 'é'
sgr 1 1 && sgr 1 44 || fail "8 colours: row 1 not bold on blue"
T send-keys q
expect_end 7

# silent too: the beep is still counted, the bell stays quiet
TERM_FOR_HOST=vt100 SOUND_FOR_HOST=off start
wait_for 'Colours: 0'
sgr 25 7 || fail "no colours: bottom bar not reverse video"
T send-keys b
key F4 F4
wait_for 'Beeps: 1'
[ "$(T display -p '#{window_bell_flag}')" = 0 ] || fail "bell rang with FORMSMITH_SOUND=off"
T send-keys q
expect_end 7

echo "terminal end-to-end: all passed"
