#!/usr/bin/env bash
# FORMGEN in a pseudo-terminal (tmux, 80x25): Ctrl-Z and SIGTSTP give the shell
# its terminal modes back and stop the job; SIGCONT takes the terminal again and
# repaints the same screen; Ctrl-L repaints over output of another program; the
# window title names the Data Drive's directory; a narrow window gets the whole
# enlarge request, wrapped.
set -u
BUILD=$(cd "${1:?usage: suspend_repaint_test.sh BUILD_DIR}" && pwd)
LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$LIB/tmux_session.sh"

mkdir -p "$WORK/run" "$WORK/data"
printf ' 7  1  0  0  0  0  12 ,27.18.128,27.15,C,C,\r\n' >"$WORK/run/GEN.DAT"
start_in "$WORK/run" "FORMSMITH_DRIVE_C=$WORK/data perl $LIB/job_shell.pl $BUILD/formgen"
wait_row 1 " REC  EMPLOYER/PAYEE"
wait_row 25 "<F9> DELETE EMPLOYER"
TTY=$(T display -p '#{pane_tty}')
# The job: the child of the job shell that the pane runs (other tests may be
# running the same program meanwhile).
job_pid() {
  local shell
  shell=$(pgrep -P "$(T display -p '#{pane_pid}')" -x perl) && pgrep -P "$shell"
}
PID=$(job_pid) || fail "no formgen process"
PGID=$(ps -o pgid= -p "$PID" | tr -d ' ')
screen >"$WORK/screen"
cursor=$(T display -p '#{cursor_flag}')

[ "$(T display -p '#{pane_title}')" = "FORMGEN - Data Drive C: $WORK/data" ] ||
  fail "window title: $(T display -p '#{pane_title}')"

saved_screen() { screen | cmp -s - "$WORK/screen"; }
same_screen() { wait_until "the same screen after $1" saved_screen; }
in_state() { [ "$(awk '{print $3}' "/proc/$PID/stat" 2>/dev/null)" = "$1" ]; }
wait_state() { wait_until "the job to be in process state $1" in_state "$1"; }
# While stopped: the shell's modes, the shell's screen, and anything may write.
check_stopped() {
  wait_state T
  [ "$(stty -g <"$TTY")" = "$(cat "$WORK/before")" ] ||
    fail "$1: modes while stopped $(stty -g <"$TTY"), the shell had $(cat "$WORK/before")"
  screen | grep -qF "EMPLOYER/PAYEE" && fail "$1: the program's screen stayed while stopped"
  printf '\r\n$ SHELL OUTPUT\r\n' >"$TTY"
  kill -CONT -- "-$PGID"
  wait_state S
  same_screen "$1 and SIGCONT"
  [ "$(T display -p '#{cursor_flag}')" = "$cursor" ] || fail "$1: the cursor is not as it was"
}

# --- Ctrl-L: another program wrote over the screen
printf '\033[2J\033[5;5HSOMEONE ELSE WROTE THIS' >"$TTY"
wait_for "SOMEONE ELSE WROTE THIS"
T send-keys C-l
same_screen "Ctrl-L"

# --- Ctrl-Z typed, then SIGTSTP sent from outside
T send-keys C-z
check_stopped "Ctrl-Z"
kill -TSTP "$PID"
check_stopped "SIGTSTP"

# Keys still work after the stops, and the run ends as usual with the modes back.
T send-keys F1
wait_for "EMPLOYER/PAYEE INFORMATION - RECORD No."
T send-keys Escape
wait_for "<F9> DELETE EMPLOYER"

# --- a narrow window: the request whole, wrapped, never cut
T resize-window -x 20 -y 10
request_whole() {
  screen | tr -s ' \n' '  ' | grep -qF "Please enlarge this window to at least 80 columns by 25 rows."
}
wait_until "the whole enlarge request at 20 columns" request_whole
T resize-window -x 80 -y 25
same_screen "enlarging"

T send-keys q
expect_exit 0
expect_modes_restored

# --- FORMGEN started by LAUNCH: the shell's modes came with the terminal
new_server
start_in "$WORK/run" "FORMSMITH_DRIVE_C=$WORK/data perl $LIB/job_shell.pl $BUILD/launch"
wait_for "▄██████████▄"
TTY=$(T display -p '#{pane_tty}')
PID=$(job_pid) || fail "no launch process"
PGID=$(ps -o pgid= -p "$PID" | tr -d ' ')
T send-keys Enter
wait_for "<1> FORMSMITH   <2> SYSTEM SPECIFICATIONS"
T send-keys 1
wait_row 25 "<F9> DELETE EMPLOYER"
screen >"$WORK/screen"
cursor=$(T display -p '#{cursor_flag}')
T send-keys C-z
check_stopped "Ctrl-Z in FORMGEN after LAUNCH"
T send-keys q
expect_exit 0
echo "suspend and repaint: all passed"
