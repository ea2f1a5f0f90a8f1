#!/bin/bash
# FORMGEN end to end on a data directory another process holds (flock on its
# FORMSMTH.LCK, as a running FORMGEN does): the message naming the directory on
# rows 3 and 4, Enter tries again, Esc leaves with status 3 and the terminal
# back in its normal modes; once the other lets go, Enter gets in.
set -u
BUILD=$(cd "${1:?usage: locked_disk_test.sh BUILD_DIR}" && pwd)
source "$(dirname "$0")/lib/tmux_session.sh"
mkdir "$WORK/disk" "$WORK/cwd"
[ -x "$BUILD/formgen" ] || fail "no formgen in $BUILD"
command -v flock >/dev/null || { echo "SKIP: no flock command"; exit 0; }

hold() {  # holds the lock until $WORK/release appears
  flock "$WORK/disk/FORMSMTH.LCK" sh -c "while [ ! -e $WORK/release ]; do sleep 0.05; done" &
  for _ in $(seq 100); do flock -n "$WORK/disk/FORMSMTH.LCK" true || return 0; sleep 0.05; done
  fail "the lock was never taken"
}
RUN="sh -c 'FORMSMITH_DRIVE_C=$WORK/disk $BUILD/formgen --settings=1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C,; r=\$?; stty -a > $WORK/stty; exit \$r'"

hold
start_in "$WORK/cwd" "$RUN"
wait_row 3 " DATA DISK IN USE BY ANOTHER FORMGEN: $WORK/disk"
wait_row 4 " Press <ENTER> to Try Again, <ESC> to Leave!"
T send-keys Enter  # still held: the same message
T send-keys Escape
expect_exit 3
grep -qE '(^| )icanon( |$)' "$WORK/stty" && grep -qE '(^| )echo( |$)' "$WORK/stty" ||
  fail "the terminal was left in raw mode: $(cat "$WORK/stty")"
[ -e "$WORK/disk/EMPDAT.90" ] && fail "the refused run wrote EMPDAT.90"
touch "$WORK/release"
wait

# The same directory through a bind mount is the same disk (where mounting works).
mkdir "$WORK/bind"
if mount --bind "$WORK/disk" "$WORK/bind" 2>/dev/null; then
  trap 'T kill-server 2>/dev/null; umount -l "$WORK/bind" 2>/dev/null; rm -rf "$WORK"' EXIT
  rm -f "$WORK/release" "$WORK/rc"
  T kill-server
  hold
  start_in "$WORK/cwd" "FORMSMITH_DRIVE_C=$WORK/bind $BUILD/formgen --settings=1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C,"
  wait_row 3 " DATA DISK IN USE BY ANOTHER FORMGEN: $WORK/bind"
  T send-keys Escape
  expect_exit 3
  touch "$WORK/release"
  wait
  umount "$WORK/bind"
else
  echo "bind mount not allowed here: that part skipped"
fi

# Held again, then let go while the message shows: Enter gets in.
rm -f "$WORK/release" "$WORK/rc"
T kill-server
hold
start_in "$WORK/cwd" "$RUN"
wait_row 3 " DATA DISK IN USE BY ANOTHER FORMGEN: "
touch "$WORK/release"
wait
T send-keys Enter
wait_for " REC  EMPLOYER/PAYEE"
T send-keys q
expect_exit 0
printf ' 0 \r\n' | cmp -s - "$WORK/disk/EMPDAT.90" || fail "EMPDAT.90: $(od -c "$WORK/disk/EMPDAT.90")"
echo "PASS"
