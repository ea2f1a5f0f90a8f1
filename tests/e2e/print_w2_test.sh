#!/bin/bash
# Printing end to end in a real pseudo-terminal (tmux at 80x25): a W-2 typed and
# saved, F3, 1, the W-2 question answered, a range typed, and LPT1.PRN holds the
# golden bytes; then with a printer command that exits 1 the job shows
# " PRINTER NOT ON! ", Enter brings the employer screen back and the W-2 is still
# there.
set -u
BUILD=$(cd "${1:?usage: print_w2_test.sh BUILD_DIR}" && pwd)
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
source "$(dirname "$0")/lib/tmux_session.sh"
mkdir "$WORK/disk" "$WORK/cwd"
[ -x "$BUILD/formgen" ] || fail "no formgen in $BUILD"

# One employer, no recipients yet (169-byte record, file ER1).
{
  printf '%-30s%-30s%-30s' 'ACME WIDGETS INTERNATIONAL' '1 MAIN ST' 'AUSTIN TX 78701'
  printf '%-12s%-12s%-12s%-1s%12s' '74-1234567' 'TX-555' '' '1' '0.00'
  printf '\000\000'
  printf '%-9s%-7s%-12s' 'ER1' 'C-77' ''
} >"$WORK/disk/EPLR.90"
printf ' 1 \r\n' >"$WORK/disk/EMPDAT.90"
SETTINGS=1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C,

export LC_ALL=C.UTF-8  # bash substrings count characters, for the glyphs

start_in "$WORK/cwd" "FORMSMITH_DRIVE_C=$WORK/disk $BUILD/formgen --settings=$SETTINGS"
wait_for "ACME WIDGETS INTERNATIONAL"
T send-keys 1
wait_for "<F1> SAVE    <ESC> EXIT/ABORT"
wait_cursor 5 7
T send-keys -l JOHN
wait_for JOHN
T send-keys Enter
wait_cursor 5 23
T send-keys -l SMITH
wait_for SMITH
for start in "8 7" "10 7" "5 46" "5 69" "8 46" "11 52" "11 72" "13 13"; do
  T send-keys Enter
  # shellcheck disable=SC2086
  wait_cursor $start
done
T send-keys Enter
wait_cursor 13 31 # wages, tips, other compensation
T send-keys -l 5678
wait_for "5678.00"
T send-keys F1
wait_cursor 5 7
T send-keys Escape
wait_for "<F1> ADD EMPLOYER"

T send-keys F3
wait_for "<F5> OTHER PRINTING"
T send-keys 1
wait_for "<1> REGULAR W2  <2> CONDENSED W2"
T send-keys 1
wait_for "<1> ALL EMPLOYEES  <2> RECORD RANGE  <ESC> EXIT"
T send-keys 2
wait_for "ENTER RANGE:(First Record/Last Record):"
T send-keys -l "1/1"
T send-keys Enter
wait_row 24 "<F5> OTHER PRINTING"
[ -f "$WORK/cwd/LPT1.PRN" ] || fail "no LPT1.PRN"
perl -pe 's/\r\n/\n/g; s/\e/<ESC>/g; s/\f/<FF>\n/g' "$WORK/cwd/LPT1.PRN" >"$WORK/printed.txt"
[ -n "${UPDATE_GOLDEN:-}" ] && cp "$WORK/printed.txt" "$SOURCE/tests/golden/print/e2e_w2.txt"
diff -u "$SOURCE/tests/golden/print/e2e_w2.txt" "$WORK/printed.txt" || fail "LPT1.PRN differs from the golden page"
T send-keys Escape
wait_for "<F1> ADD EMPLOYER"
T send-keys q
expect_exit 0

# The same job through a printer command that fails.
new_server
start_in "$WORK/cwd" "FORMSMITH_PRINTER='|exit 1' FORMSMITH_DRIVE_C=$WORK/disk $BUILD/formgen --settings=$SETTINGS"
wait_for "ACME WIDGETS INTERNATIONAL"
T send-keys F3
wait_for "<F5> OTHER PRINTING"
T send-keys 1
wait_for "<1> REGULAR W2  <2> CONDENSED W2"
T send-keys 1
wait_for "<1> ALL EMPLOYEES"
T send-keys 1
wait_row 24 " PRINTER NOT ON! "
wait_row 25 " Press <ENTER> to Continue! "
T send-keys Enter
wait_for "<F1> ADD EMPLOYER"
row 3 | grep -qF "ACME WIDGETS INTERNATIONAL" || fail "the employer is not listed: $(row 3)"
T send-keys F5
wait_for "SMITH, JOHN"
T send-keys Escape
wait_for "<F1> ADD EMPLOYER"
T send-keys q
expect_exit 0
[ "$(stat -c %s "$WORK/disk/W2.90")" = 252 ] || fail "W2.90 is not one record"
echo PASS
