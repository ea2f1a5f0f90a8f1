#!/bin/bash
# FORMGEN end to end on real small and read-only file systems (a tmpfs mounted
# here, where mounting is allowed): a save that the full disk cuts off after its
# commit point stays pending until space is freed and is finished before the
# next save; Q on the full disk ends; GEN.DAT on the full disk is left as it was
# by LAUNCH's F1 and FORMGEN's Q, both saying the settings were not saved, the
# typed values staying on LAUNCH's screen; a read-only disk opens, lists, and
# shows ERROR 70 for a save and once at Q.
set -u
BUILD=$(cd "${1:?usage: small_disk_test.sh BUILD_DIR}" && pwd)
source "$(dirname "$0")/lib/tmux_session.sh"
mkdir "$WORK/disk" "$WORK/cwd"
[ -x "$BUILD/formgen" ] || fail "no formgen in $BUILD"
if ! mount -t tmpfs -o size=256k tmpfs "$WORK/disk" 2>/dev/null; then
  echo "SKIP: a tmpfs cannot be mounted here (needs root and mount rights)"
  exit 0
fi
trap 'T kill-server 2>/dev/null; umount -l "$WORK/disk" 2>/dev/null; rm -rf "$WORK"' EXIT

RUN="FORMSMITH_DRIVE_C=$WORK/disk $BUILD/formgen --settings=1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C,"
add() {  # a name, typed into a new employer and saved with F1
  T send-keys F1
  wait_for "RECORD No."
  T send-keys -l "$1"
  wait_for "$1"
  T send-keys F1
}
fill() { dd if=/dev/zero of="$WORK/disk/FILLER" bs=4k 2>/dev/null; }

start_in "$WORK/cwd" "$RUN"
wait_for " REC  EMPLOYER/PAYEE"
add BAKER
wait_for "RECORD No.   2"
T send-keys Escape
wait_for "1    BAKER"

# One free page: room for the journal, none for the new EMPDAT.90.
fill
truncate -s -4096 "$WORK/disk/FILLER"
add CARTER
wait_for " DISK FULL !"
T send-keys Enter
wait_for " DISK FULL ! LAST CHANGE NOT FINISHED"
row 25 | grep -qF " Press <ENTER> to Try Again, <ESC> to Leave! " || fail "row 25: $(row 25)"
[ -e "$WORK/disk/FORMSMTH.JNL" ] || fail "the pending journal is gone"
rm "$WORK/disk/FILLER"
T send-keys Enter
wait_for "2    CARTER"
[ -e "$WORK/disk/FORMSMTH.JNL" ] && fail "the journal is still there"
add DAVIS
wait_for "RECORD No.   4"
T send-keys Escape
wait_for "3    DAVIS"

# Q on a full disk: the error once, then the end.
fill
T send-keys q
wait_for " EMPLOYER COUNT IS ON THE DISK. Press <ENTER>!"
row 24 | grep -qF " DISK FULL !" || fail "row 24: $(row 24)"
T send-keys Enter
expect_exit 0
rm "$WORK/disk/FILLER"
printf ' 3 \r\n' | cmp -s - "$WORK/disk/EMPDAT.90" || fail "EMPDAT.90: $(od -c "$WORK/disk/EMPDAT.90")"
[ "$(stat -c %s "$WORK/disk/EPLR.90")" = $((3 * 169)) ] || fail "EPLR.90 has $(stat -c %s "$WORK/disk/EPLR.90") bytes"

# GEN.DAT on the full disk, LAUNCH and FORMGEN started in it.
new_server
printf ' 7  1  0  3  0  0  12 ,27.18.128,27.15,C,C,\r\n' >"$WORK/disk/GEN.DAT"
cp "$WORK/disk/GEN.DAT" "$WORK/GEN.DAT.stored"
same_gen_dat() { cmp -s "$1" "$WORK/disk/GEN.DAT" || fail "GEN.DAT $2: $(cat -A "$WORK/disk/GEN.DAT")"; }
fill
start_in "$WORK/disk" "FORMSMITH_DRIVE_C=$WORK/disk $BUILD/launch"
wait_for "▄██████████▄"
T send-keys Enter
wait_for "<1> FORMSMITH   <2> SYSTEM SPECIFICATIONS"
T send-keys 2
wait_row 3 "PROGRAM DRIVE:"
T send-keys Down Down Down  # the Horizontal Offset
wait_row 5 "HORIZONTAL OFFSET:"
T send-keys 7 F1
wait_row 1 " DISK FULL ! SETTINGS NOT SAVED"
wait_row 5 "HORIZONTAL OFFSET: █7"  # the typed value stays (the cursor blinks over it)
same_gen_dat "$WORK/GEN.DAT.stored" "after F1 on the full disk"
T send-keys F1 Down  # again: still nothing written, no defaults either
wait_cursor 6 20
row 5 | grep -qF "HORIZONTAL OFFSET: █7" || fail "the typed offset is gone: $(row 5)"
same_gen_dat "$WORK/GEN.DAT.stored" "after a second F1"
rm "$WORK/disk/FILLER"
T send-keys F1
wait_for " REC  EMPLOYER/PAYEE"
printf ' 7  1  0  7  0  0  12 ,27.18.128,27.15,C,C,\r\n' >"$WORK/GEN.DAT.typed"
same_gen_dat "$WORK/GEN.DAT.typed" "saved once there was room"
fill
T send-keys q
wait_for " EMPLOYER COUNT IS ON THE DISK. Press <ENTER>!"
row 24 | grep -qF " DISK FULL ! SETTINGS NOT SAVED" || fail "row 24 at Q: $(row 24)"
T send-keys Enter
expect_exit 0
same_gen_dat "$WORK/GEN.DAT.typed" "after Q on the full disk"
rm "$WORK/disk/FILLER"

# The same disk read-only: opened and listed; a save and Q show ERROR 70.
mount -o remount,ro "$WORK/disk" || fail "cannot remount read-only"
T kill-server
rm -f "$WORK/rc"
start_in "$WORK/cwd" "$RUN"
wait_for "3    DAVIS"
row 3 | grep -qF "1    BAKER" || fail "row 3: $(row 3)"
add EVANS
wait_for "ERROR:  70"
T send-keys Enter
wait_for " REC  EMPLOYER/PAYEE"
T send-keys q
wait_for " EMPLOYER COUNT IS ON THE DISK. Press <ENTER>!"
row 24 | grep -qF "ERROR:  70 " || fail "row 24 at Q: $(row 24)"
T send-keys Enter
expect_exit 0
[ "$(stat -c %s "$WORK/disk/EPLR.90")" = $((3 * 169)) ] || fail "EPLR.90 changed on a read-only disk"
echo "PASS"
