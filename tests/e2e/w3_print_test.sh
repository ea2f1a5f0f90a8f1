#!/bin/bash
# FORMGEN end to end in a real pseudo-terminal (tmux at 80x25): two employers
# with W-2s on the data disk, F3 for the PRINT menu, F1 for the W-3 of the first
# one; LPT1.PRN holds the W-3 of the golden file and the employer's control
# number on the disk has gone from 0041 to 42.
set -u
BUILD=$(cd "${1:?usage: w3_print_test.sh BUILD_DIR}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/lib/tmux_session.sh"
source "$HERE/lib/w2_disk.sh"
mkdir "$WORK/disk" "$WORK/cwd"
[ -x "$BUILD/formgen" ] || fail "no formgen in $BUILD"

make_w2_disk "$WORK/disk"

start_in "$WORK/cwd" "FORMSMITH_DRIVE_C=$WORK/disk $BUILD/formgen --settings=1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C,"

# The last employer is current at start-up: up to the first.
wait_for "ZETA WORKS"
T send-keys Up
T send-keys F3
print_w3_for_w2
T send-keys Escape
wait_for "<F3> PRINTING"
T send-keys q
expect_exit 0

[ -f "$WORK/cwd/LPT1.PRN" ] || fail "no LPT1.PRN"
# The golden file is kept readable: line ends as LF, the form feed as <FF>.
readable=$(LC_ALL=C sed -e 's/\r$//' -e 's/\f/<FF>\n/g' "$WORK/cwd/LPT1.PRN"; echo x)
golden=$(cat "$HERE/../golden/print/w3_w2.txt"; echo x)
[ "$readable" = "$golden" ] || fail "LPT1.PRN differs from w3_w2.txt:
$(diff <(echo "$golden") <(echo "$readable"))"
control=$(dd if="$WORK/disk/EPLR.90" bs=1 skip=150 count=7 2>/dev/null)
[ "$control" = "42     " ] || fail "control number on the disk: '$control'"
echo "PASS"
