#!/bin/bash
# FORMGEN end to end in a real pseudo-terminal (tmux at 80x25): the Data Disk
# Prompt, Enter, the employer screen's header and legend rows in their colours,
# Q, and the files it leaves on the disk.
set -u
BUILD=$(cd "${1:?usage: formgen_startup_test.sh BUILD_DIR}" && pwd)
source "$(dirname "$0")/lib/tmux_session.sh"
mkdir "$WORK/disk" "$WORK/cwd"

# No GEN.DAT: the defaults, Data Drive A, a colour display.
start_in "$WORK/cwd" "FORMSMITH_DRIVE_A=$WORK/disk $BUILD/formgen"

wait_row 3 " PLACE DATA DISK IN DRIVE A"
wait_row 4 "Press <ENTER> When Ready!"
[ "$(row 4)" = "  Press <ENTER> When Ready!" ] || fail "prompt row 4: $(row 4)"
T send-keys Enter
wait_row 1 " REC  EMPLOYER/PAYEE"
wait_row 25 "<Q>UIT"  # drawn last: the rows above are in

[ "$(row 1)" = " REC  EMPLOYER/PAYEE                ADDRESS                        EMPLOYER ID" ] || fail "row 1: $(row 1)"
[ "$(row 2)" = "╔══════════════════════════════════════════════════════════════════════════════╗" ] || fail "row 2: $(row 2)"
[ "$(row 22)" = " Scroll ↑↓ <Pg Up/Dn>      Active:                 <1> W-2   <5> INT   <9> 1098" ] || fail "row 22: $(row 22)"
[ "$(row 23)" = " <F1> ADD EMPLOYER   <F5> EMPLOYEE SCREEN          <2> W-2P  <6> 1099-R" ] || fail "row 23: $(row 23)"
[ "$(row 24)" = " <F2> EDIT EMPLOYER  <F8> CHANGE DISKS             <3> MISC  <7> 1099-B" ] || fail "row 24: $(row 24)"
[ "$(row 25)" = " <F3> PRINTING       <F9> DELETE EMPLOYER  <Q>UIT  <4> DIV   <8> 1099-S" ] || fail "row 25: $(row 25)"
# Reverse colours on the bars (blue text on light grey), normal ones in the frame
# (light grey on blue), the empty ID black on green. tmux gives the colours where
# they change, so rows 23 to 25 carry on those that end row 22.
for r in 1 22; do has_sgr "$r" 34 && has_sgr "$r" 47 || fail "row $r is not blue on light grey"; done
T capture-pane -p -e | sed -n '23,25p' | grep -q $'\e\[' && fail "rows 23-25 change colour"
has_sgr 2 37 && has_sgr 2 44 || fail "the working area is not light grey on blue"
has_sgr 22 30 && has_sgr 22 42 || fail "the Employer ID is not black on green"

T send-keys q
wait_for "INSERT SYSTEM DISK IN DRIVE A"
T send-keys Enter
expect_exit 0

[ "$(od -An -c "$WORK/disk/EMPDAT.90" | tr -s ' ')" = " 0 \r \n" ] || fail "EMPDAT.90: $(od -c "$WORK/disk/EMPDAT.90")"
printf ' 7  1  0  0  0  0  12 ,27.18.128,27.15,A,A,\r\n' | cmp -s - "$WORK/cwd/GEN.DAT" || fail "GEN.DAT: $(od -c "$WORK/cwd/GEN.DAT")"
for f in EPLR.90 W2.90 W2P.90 1099M.90 1099D.90 1099I.90 1099R.90 1099B.90 1099S.90 1098.90; do
  [ -e "$WORK/disk/$f" ] || fail "no $f on the data disk"
done
echo "PASS"
