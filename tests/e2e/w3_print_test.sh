#!/bin/bash
# FORMGEN end to end in a real pseudo-terminal (tmux at 80x25): two employers
# with W-2s on the data disk, F3 for the PRINT menu, F1 for the W-3 of the first
# one; LPT1.PRN holds the W-3 of the golden file and the employer's control
# number on the disk has gone from 0041 to 42.
set -u
BUILD=$(cd "${1:?usage: w3_print_test.sh BUILD_DIR}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/lib/tmux_session.sh"
mkdir "$WORK/disk" "$WORK/cwd"
[ -x "$BUILD/formgen" ] || fail "no formgen in $BUILD"

# Fixed-width record fields: text left-justified, amounts right-justified in 10
# (W-2), 16-bit integers low byte first.
txt() { printf "%-$2.$2s" "$1"; }
amt() { printf "%$2s" "$1"; }
int16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8)))"; }
employer() {  # name recipient-count file-name
  txt "$1" 30; txt "1 $1 ST" 30; txt "SPRINGFIELD IL 62701" 30; txt "12-3456789" 12
  txt "IL-5550123" 12; txt "EST-07" 12; txt 5 1; amt 150.00 12; int16 "$2"; txt "$3" 9
  txt 0041 7; txt "" 12
}
recipient() {  # last first form-type form-record
  txt "$2" 14; txt "$1" 19; txt "" 30; txt "" 30; txt "123-45-6789" 11; int16 "$3"; int16 "$4"
}
# A W-2 from its amounts of entries 8 to 17 (allocated tips .. fringe benefits);
# the rest blank.
w2() {
  txt "" 8
  for a in "$@"; do amt "$a" 10; done
  txt "" $((252 - 8 - 10 * $#))
}
{ employer "ACME WIDGETS" 3 ER1; employer "ZETA WORKS" 1 ER2; } > "$WORK/disk/EPLR.90"
printf ' 2 \r\n' > "$WORK/disk/EMPDAT.90"
{ recipient ADAMS JOHN 1 1; recipient BAKER ANN 5 1; recipient COLE MARY 1 2; } > "$WORK/disk/ER1.90"
recipient YOUNG YVES 1 3 > "$WORK/disk/ER2.90"
{
  w2 100.00 0.00 1200.50 25000.00 1912.50 25000.00 0.00 0.00 500.00 .25
  w2 50.50 0.00 800.00 15000.00 1147.50 15000.00 20.00 300.00 0.00 .25
  w2 9.00 9.00 9.00 9.00 9.00 9.00 9.00 9.00 9.00 9.00
} > "$WORK/disk/W2.90"
txt "" 116 > "$WORK/disk/1099I.90"

start_in "$WORK/cwd" "FORMSMITH_DRIVE_C=$WORK/disk $BUILD/formgen --settings=1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C,"

# The last employer is current at start-up: up to the first.
wait_for "ZETA WORKS"
T send-keys Up
T send-keys F3
wait_for "<F1> FORM W3"
T send-keys F1
wait_for "PRINT: W-3  FORM"
T send-keys 1
wait_for "PRINT: W-3 for FORM W-2"
T send-keys 1
# The job ends on the PRINT menu.
wait_for "<F5> OTHER PRINTING"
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
