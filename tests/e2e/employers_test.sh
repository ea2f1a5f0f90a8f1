#!/bin/bash
# FORMGEN end to end in a real pseudo-terminal (tmux at 80x25): two employers
# added with F1 in one Add Chain, listed in name order, the empty recipient
# screen with F5 and back, Q, and the files on the data disk.
set -u
BUILD=$(cd "${1:?usage: employers_test.sh BUILD_DIR}" && pwd)
source "$(dirname "$0")/lib/tmux_session.sh"
mkdir "$WORK/disk" "$WORK/cwd"
[ -x "$BUILD/formgen" ] || fail "no formgen in $BUILD"

# Data Drive C on a hard disk: no Data Disk Prompt, and Q ends at once.
start_in "$WORK/cwd" "FORMSMITH_DRIVE_C=$WORK/disk $BUILD/formgen --settings=1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C,"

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
wait_row 1 " REC  EMPLOYER/PAYEE"
wait_row 25 "<F9> DELETE EMPLOYER"  # drawn last: the rows above are in

row 3 | grep -qF "1    ALPHA WORKS" || fail "row 3: $(row 3)"
row 4 | grep -qF "2    ZULU TRADING" || fail "row 4: $(row 4)"
row 5 | grep -qE '^║ +║$' || fail "row 5 is not empty: $(row 5)"

T send-keys F5
wait_row 1 " REC  EMPLOYEE/RECIPIENT"
wait_row 25 "<F9> DELETE EMPLOYEE"
[ "$(row 1)" = " REC  EMPLOYEE/RECIPIENT                 S.S. No.                  FORM" ] || fail "row 1: $(row 1)"
row 3 | grep -qE '^║ +║$' || fail "the recipient list is not empty: $(row 3)"
T send-keys Escape
wait_row 1 " REC  EMPLOYER/PAYEE"
wait_row 25 "<F9> DELETE EMPLOYER"
row 4 | grep -qF "2    ZULU TRADING" || fail "back on the employer screen, row 4: $(row 4)"

T send-keys q
expect_exit 0

size=$(stat -c %s "$WORK/disk/EPLR.90" 2>/dev/null)
[ "$size" = $((2 * 169)) ] || fail "EPLR.90 has $size bytes"
printf ' 2 \r\n' | cmp -s - "$WORK/disk/EMPDAT.90" || fail "EMPDAT.90: $(od -c "$WORK/disk/EMPDAT.90")"
echo "PASS"
