#!/bin/bash
# The W-2 alignment test end to end in a real pseudo-terminal (tmux at 80x25):
# F5 to the recipient screen, F3 for the OTHER PRINTING menu, F4 and 1; the
# pattern lands in LPT1.PRN byte for byte and the menu is back.
set -u
BUILD=$(cd "${1:?usage: test_pattern_test.sh BUILD_DIR}" && pwd)
source "$(dirname "$0")/lib/tmux_session.sh"
GOLDEN="$(cd "$(dirname "$0")/../golden" && pwd)/test_pattern/defaults.prn"
mkdir "$WORK/disk" "$WORK/cwd"
[ -x "$BUILD/formgen" ] || fail "no formgen in $BUILD"

# One employer (169 bytes) with one recipient (108 bytes) in ER1.90.
one_w2_recipient "$WORK/disk"

# Dot-matrix, every offset 0, Form Feed Code 12; the printer is LPT1.PRN in the
# current directory.
start_in "$WORK/cwd" "FORMSMITH_DRIVE_C=$WORK/disk $BUILD/formgen --settings=1,1,7,1,0,0,0,0,12,27.18.128,27.15,C,C,N"

wait_for " REC  EMPLOYER/PAYEE"
T send-keys F5
wait_for "SMITH, JOHN"
T send-keys F3
wait_for " OTHER PRINTING "
T send-keys F4
wait_for " PRINT: W-2 FORM TEST"
row 25 | grep -qF "<1> PRINT   <ESC> EXIT" || fail "row 25: $(row 25)"
T send-keys 1
wait_for "<F4> W-2 TEST"
row 23 | grep -qF " OTHER PRINTING " || fail "row 23: $(row 23)"

wait_until "LPT1.PRN to match $GOLDEN" cmp -s "$GOLDEN" "$WORK/cwd/LPT1.PRN"

quit_from_other_printing
echo "PASS"
