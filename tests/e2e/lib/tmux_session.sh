# Shared by the end-to-end scripts: a private tmux server at 80x25 running one
# program, and waits that poll the screen instead of sleeping a fixed time.
# Sourced with BUILD set; gives WORK (a temporary directory, removed at exit).
unset TMUX  # a private server, even when the tests themselves run inside tmux
WORK=$(mktemp -d)
SOCKET=formsmith-e2e-$$
T() { tmux -L "$SOCKET" "$@"; }
trap 'T kill-server 2>/dev/null; rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*"
  T capture-pane -p 2>/dev/null | sed 's/^/  | /'
  exit 1
}
screen() { T capture-pane -p; }
row() { screen | sed -n "${1}p"; }
wait_for() {
  for _ in $(seq 150); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "the screen never showed: $1"
}
# Whether a row, as the terminal holds it, is drawn with an SGR code.
has_sgr() { T capture-pane -p -e | sed -n "${1}p" | grep -qE $'\e\\[([0-9]+;)*'"$2"'(;[0-9]+)*m'; }

# Runs a command line in the pane from directory $1, in a colour xterm with sound
# off; its exit code lands in $WORK/rc.
start_in() {
  local dir=$1
  shift
  T -f /dev/null new-session -d -x 80 -y 25 \
    "cd $dir && env TERM=xterm-256color LANG=C.UTF-8 FORMSMITH_SOUND=off $*; echo \$? > $WORK/rc; sleep 600"
}
# Waits for the program to end and checks its exit code.
expect_exit() {
  for _ in $(seq 100); do [ -s "$WORK/rc" ] && break; sleep 0.1; done
  [ "$(cat "$WORK/rc" 2>/dev/null)" = "$1" ] || fail "exit code $(cat "$WORK/rc" 2>/dev/null), wanted $1"
}
# Waits until row $1 of the screen holds the text $2 (anywhere in the row).
wait_row() {
  for _ in $(seq 150); do
    row "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  fail "row $1 never showed: $2"
}
