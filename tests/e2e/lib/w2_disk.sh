# shellcheck shell=bash
# A data disk of two employers with W-2s, written field by field: ACME WIDGETS
# (control number 0041) with two W-2 and a 1099-INT, ZETA WORKS with one W-2.
# Sourced; make_w2_disk DIR writes it into DIR.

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
make_w2_disk() {
  local disk=$1
  { employer "ACME WIDGETS" 3 ER1; employer "ZETA WORKS" 1 ER2; } > "$disk/EPLR.90"
  printf ' 2 \r\n' > "$disk/EMPDAT.90"
  { recipient ADAMS JOHN 1 1; recipient BAKER ANN 5 1; recipient COLE MARY 1 2; } > "$disk/ER1.90"
  recipient YOUNG YVES 1 3 > "$disk/ER2.90"
  {
    w2 100.00 0.00 1200.50 25000.00 1912.50 25000.00 0.00 0.00 500.00 .25
    w2 50.50 0.00 800.00 15000.00 1147.50 15000.00 20.00 300.00 0.00 .25
    w2 9.00 9.00 9.00 9.00 9.00 9.00 9.00 9.00 9.00 9.00
  } > "$disk/W2.90"
  txt "" 116 > "$disk/1099I.90"
}

# From the PRINT menu: the W-3 for the W-2 of every recipient of the current
# employer, back on the PRINT menu when the job has ended (tmux_session.sh's
# waits).
print_w3_for_w2() {
  wait_for "<F1> FORM W3"
  T send-keys F1
  wait_for "PRINT: W-3  FORM"
  T send-keys 1
  wait_for "PRINT: W-3 for FORM W-2"
  T send-keys 1
  wait_for "<F5> OTHER PRINTING"
}
