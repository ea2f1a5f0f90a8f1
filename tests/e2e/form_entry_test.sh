#!/usr/bin/env bash
# A W-2 typed in the real terminal (tmux, 80x25) and read back: 1 on the
# employer, a name and three amounts, F1, Esc, F5, F2 - the values are on the
# picture again, and on the disk.
#
# Every field begins with Drain Keyboard, which throws away keys typed ahead, so
# each key is sent only after the screen shows the editor on the field it is for.
set -euo pipefail
export LC_ALL=C.UTF-8  # bash substrings count characters, for the glyphs

BUILD=$(cd "${1:?usage: form_entry_test.sh BUILD_DIR}" && pwd)
source "$(dirname "$0")/lib/tmux_session.sh"
formgen="$BUILD/formgen"
[ -x "$formgen" ] || fail "no formgen in $BUILD"

# One employer, ACME WIDGETS INTERNATIONAL, no recipients yet (Recipient Count
# 0, file ER1). Fields: name, street, city (30 each), three ids (12 each), kind
# of payer (1), tax withheld (12), count (2 bytes), file name (9), control
# number (7), 2nd state id (12): 169 bytes.
mkdir -p "$WORK/run" "$WORK/data"
{
  printf '%-30s%-30s%-30s' 'ACME WIDGETS INTERNATIONAL' '1 MAIN ST' 'AUSTIN TX 78701'
  printf '%-12s%-12s%-12s%-1s%12s' '74-1234567' '' '' '1' '0.00'
  printf '\000\000'
  printf '%-9s%-7s%-12s' 'ER1' '' ''
} >"$WORK/data/EPLR.90"
[ "$(stat -c %s "$WORK/data/EPLR.90")" = 169 ] || fail "fixture employer record is not 169 bytes"
printf ' 1 \r\n' >"$WORK/data/EMPDAT.90"

not_shows() { ! shows "$1"; }
keys() { T send-keys "$@"; }
literal() { T send-keys -l "$1"; }

start_in "$WORK/run" "FORMSMITH_DISPLAY=color FORMSMITH_DRIVE_C=$WORK/data \
  $formgen --settings=1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C,"

wait_for "<F1> ADD EMPLOYER"
wait_for "ACME WIDGETS INTERNATIONAL"

# New Mode for a W-2.
keys 1
wait_row 25 "<F1> SAVE    <ESC> EXIT/ABORT"
wait_row 2 "ACME WIDGET"
line=$(row 2)
[ "${line:64:13}" = " ACME WIDGET " ] || fail "company name at row 2, column 65: '${line:64:13}'"

# Field start of each element used below (W-2 Field Layout Table), and the
# amount editor's cursor on the units digit (start + 6 in a 10-column field).
wait_cursor 5 7
literal JOHN
wait_row 5 "JOHN"
keys Enter
wait_cursor 5 23
literal SMITH
wait_row 5 "SMITH"
# Street, city, identification number, control number, box 6, allocated tips,
# advance EIC: left as they are.
for start in "8 7" "10 7" "5 46" "5 69" "8 46" "11 52" "11 72"; do
  keys Enter
  # shellcheck disable=SC2086
  wait_cursor $start
done
keys Enter
wait_cursor 13 13 # federal income tax withheld
literal 1234
wait_row 13 "1234.00"
keys Enter
wait_cursor 13 31 # wages, tips, other compensation
literal 5678
wait_row 13 "5678.00"
keys Enter
wait_cursor 13 52 # social security tax withheld
literal 99
wait_row 13 "   99.00"

keys F1
# Saved; the picture is ready for the next recipient with its fields empty.
wait_until "the fields cleared" not_shows SMITH
wait_cursor 5 7
[ "$(stat -c %s "$WORK/data/W2.90")" = 252 ] || fail "W2.90 is not one record"
[ "$(stat -c %s "$WORK/data/ER1.90")" = 108 ] || fail "ER1.90 is not one record"

keys Escape
wait_for "<F1> ADD EMPLOYER"
keys F5
wait_for "SMITH, JOHN"
keys F2
wait_row 25 "<F1> SAVE EDIT  <PGUP/PGDN> PREV/NEXT  <ESC> EXIT"
wait_row 5 "SMITH"
for value in "   1234.00" "   5678.00" "     99.00"; do wait_row 13 "$value"; done
wait_row 5 "JOHN"

# Leave without changes and quit; the data stay as saved.
keys Escape
wait_for "SMITH, JOHN"
keys Escape
wait_for "<F1> ADD EMPLOYER"
keys q
expect_exit 0
grep -qF "SMITH" "$WORK/data/ER1.90" || fail "ER1.90 does not hold SMITH"
[ "$(od -An -tu2 -j139 -N2 "$WORK/data/EPLR.90" | tr -d ' ')" = 1 ] || fail "Recipient Count is not 1"
echo "PASS"
