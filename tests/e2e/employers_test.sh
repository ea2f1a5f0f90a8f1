#!/bin/bash
# FORMGEN end to end in a real pseudo-terminal (tmux at 80x25): two employers
# added with F1 in one Add Chain, listed in name order, the empty recipient
# screen with F5 and back, Q, and the files on the data disk.
set -u
BUILD=$(cd "${1:?usage: employers_test.sh BUILD_DIR}" && pwd)
WORK=$(mktemp -d)
SOCKET=formsmith-employers-$$
unset TMUX
T() { tmux -L "$SOCKET" "$@"; }
trap 'T kill-server 2>/dev/null; rm -rf "$WORK"' EXIT
mkdir "$WORK/disk" "$WORK/cwd"

fail() {
  echo "FAIL: $*"
  T capture-pane -p 2>/dev/null | sed 's/^/  | /'
  exit 1
}
[ -x "$BUILD/formgen" ] || fail "no formgen in $BUILD"
screen() { T capture-pane -p; }
row() { screen | sed -n "${1}p"; }
wait_for() {
  for _ in $(seq 150); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "the screen never showed: $1"
}

# Data Drive C on a hard disk: no Data Disk Prompt, and Q ends at once.
T -f /dev/null new-session -d -x 80 -y 25 \
  "cd $WORK/cwd && env TERM=xterm-256color LANG=C.UTF-8 FORMSMITH_SOUND=off FORMSMITH_DRIVE_C=$WORK/disk \
   $BUILD/formgen --settings=1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C,; echo \$? > $WORK/rc; sleep 600"

wait_for " REC  EMPLOYER/PAYEE"
T send-keys F1
wait_for "EMPLOYER/PAYEE INFORMATION - RECORD No.   1"
T send-keys -l "ZULU TRADING"
wait_for "ZULU TRADING"
T send-keys F1
# Each field starts by discarding keys typed ahead: type only once it shows.
wait_for "RECORD No.   2"
T send-keys -l "ALPHA WORKS"
wait_for "ALPHA WORKS"
T send-keys F1
wait_for "RECORD No.   3"
T send-keys Escape
wait_for " REC  EMPLOYER/PAYEE"

row 3 | grep -qF "1    ALPHA WORKS" || fail "row 3: $(row 3)"
row 4 | grep -qF "2    ZULU TRADING" || fail "row 4: $(row 4)"
row 5 | grep -qE '^║ +║$' || fail "row 5 is not empty: $(row 5)"

T send-keys F5
wait_for " REC  EMPLOYEE/RECIPIENT"
[ "$(row 1)" = " REC  EMPLOYEE/RECIPIENT                 S.S. No.                  FORM" ] || fail "row 1: $(row 1)"
row 3 | grep -qE '^║ +║$' || fail "the recipient list is not empty: $(row 3)"
row 25 | grep -qF "<F9> DELETE EMPLOYEE" || fail "row 25: $(row 25)"
T send-keys Escape
wait_for " REC  EMPLOYER/PAYEE"
row 4 | grep -qF "2    ZULU TRADING" || fail "back on the employer screen, row 4: $(row 4)"

T send-keys q
for _ in $(seq 100); do [ -s "$WORK/rc" ] && break; sleep 0.1; done
[ "$(cat "$WORK/rc" 2>/dev/null)" = 0 ] || fail "exit code $(cat "$WORK/rc" 2>/dev/null)"

size=$(stat -c %s "$WORK/disk/EPLR.90" 2>/dev/null)
[ "$size" = $((2 * 169)) ] || fail "EPLR.90 has $size bytes"
printf ' 2 \r\n' | cmp -s - "$WORK/disk/EMPDAT.90" || fail "EMPDAT.90: $(od -c "$WORK/disk/EMPDAT.90")"
echo "PASS"
