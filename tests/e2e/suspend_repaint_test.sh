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
T -f /dev/null new-session -d -x 80 -y 25 \
  "cd $WORK/run && stty -g > $WORK/before && env TERM=xterm-256color LANG=C.UTF-8 \
   FORMSMITH_SOUND=off FORMSMITH_DRIVE_C=$WORK/data perl $LIB/job_shell.pl $BUILD/formgen; echo \$? > $WORK/rc; \
   stty -g > $WORK/after; sleep 600"
wait_for " REC  EMPLOYER/PAYEE"
wait_for "<F9> DELETE EMPLOYER"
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

same_screen() {
  for _ in $(seq 100); do
    screen | cmp -s - "$WORK/screen" && return 0
    sleep 0.1
  done
  fail "not the same screen after $1"
}
state() { awk '{print $3}' "/proc/$PID/stat" 2>/dev/null; }
wait_state() {
  for _ in $(seq 100); do
    [ "$(state)" = "$1" ] && return 0
    sleep 0.05
  done
  fail "formgen is in state $(state), wanted $1 (rc $(cat $WORK/rc 2>/dev/null))"
}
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
for _ in $(seq 100); do
  screen | tr -s ' \n' '  ' | grep -qF "Please enlarge this window to at least 80 columns by 25 rows." && break
  sleep 0.1
done
screen | tr -s ' \n' '  ' | grep -qF "Please enlarge this window to at least 80 columns by 25 rows." ||
  fail "enlarge request not whole at 20 columns"
T resize-window -x 80 -y 25
same_screen "enlarging"

T send-keys q
expect_exit 0
for _ in $(seq 50); do [ -s "$WORK/after" ] && break; sleep 0.1; done
cmp -s "$WORK/before" "$WORK/after" || fail "modes not restored at the end"

# --- FORMGEN started by LAUNCH: the shell's modes came with the terminal
T kill-server
SOCKET=$SOCKET-handed  # a server of its own: the old one may still be exiting
rm -f "$WORK/rc" "$WORK/before" "$WORK/after"
T -f /dev/null new-session -d -x 80 -y 25 \
  "cd $WORK/run && stty -g > $WORK/before && env TERM=xterm-256color LANG=C.UTF-8 \
   FORMSMITH_SOUND=off FORMSMITH_DRIVE_C=$WORK/data perl $LIB/job_shell.pl $BUILD/launch; \
   echo \$? > $WORK/rc; sleep 600"
wait_for "▄██████████▄"
TTY=$(T display -p '#{pane_tty}')
PID=$(job_pid) || fail "no launch process"
PGID=$(ps -o pgid= -p "$PID" | tr -d ' ')
T send-keys Enter
wait_for "<1> FORMSMITH   <2> SYSTEM SPECIFICATIONS"
T send-keys 1
wait_for "<F9> DELETE EMPLOYER"
screen >"$WORK/screen"
cursor=$(T display -p '#{cursor_flag}')
T send-keys C-z
check_stopped "Ctrl-Z in FORMGEN after LAUNCH"
T send-keys q
expect_exit 0
echo "suspend and repaint: all passed"
