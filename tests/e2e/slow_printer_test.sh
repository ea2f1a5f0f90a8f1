#!/bin/bash
# A Form Run of 300 W-2 to a printer as slow as a dot-matrix one (a command that
# takes 1 KiB every 50 ms): Esc after the first forms leaves no more than 8 KiB to
# reach the printer, and the PRINT menu is back within 2 s; a pause key holds the
# printer still until Enter. The printer stops reading while the Esc is on its way
# (as one that runs out of paper for a moment), so that what is counted is what
# the program sent after the key, however busy the machine that delivers it.
set -u
BUILD=$(cd "${1:?usage: slow_printer_test.sh BUILD_DIR}" && pwd)
source "$(dirname "$0")/lib/tmux_session.sh"
mkdir "$WORK/disk" "$WORK/cwd"
[ -x "$BUILD/formgen" ] || fail "no formgen in $BUILD"

COUNT=300
perl -e '
  my ($dir, $n) = @ARGV;
  open(my $e, ">", "$dir/EPLR.90") or die;
  print $e pack("A30 A30 A30 A12 A12 A12 A1 A12 s< A9 A7 A12",
                "ACME WIDGETS INTERNATIONAL", "1 MAIN ST", "AUSTIN TX 78701", "74-1234567",
                "TX-555", "", "1", "        0.00", $n, "ER1", "C-77", "");
  open(my $x, ">", "$dir/ER1.90") or die;
  open(my $w, ">", "$dir/W2.90") or die;
  for my $i (1 .. $n) {
    print $x pack("A14 A19 A30 A30 A11 s< s<", "WORKER", sprintf("NUMBER%05d", $i),
                  "$i ELM STREET", "AUSTIN TX 78702", "123-45-6789", 1, $i);
    print $w sprintf("%-7s%-1s%10s%10s%10s%10s", "C$i", "", "12.00", "34.00", "1000.00", "2000.00") . (" " x 204);
  }' "$WORK/disk" "$COUNT"
printf ' 1 \r\n' >"$WORK/disk/EMPDAT.90"
SETTINGS=1,1,7,1,0,0,0,0,12,27.18.128,27.15,C,C,N
OUT=$WORK/out.prn
: >"$OUT"
# The printer: 1 KiB every 50 ms, into out.prn; none while the file hold exists.
HOLD=$WORK/hold
cat >"$WORK/slow_printer" <<EOF
exec perl -e '\$|=1; while (1) { select(undef, undef, undef, 0.01) while -e "$HOLD"; sysread(STDIN, \$b, 1024) or last; print \$b; select(undef, undef, undef, 0.05) }' >"$OUT"
EOF

size() { stat -c %s "$OUT"; }
bigger_than() { [ "$(size)" -gt "$1" ]; }
now_ms() { date +%s%3N; }

start_in "$WORK/cwd" "FORMSMITH_PRINTER='|sh $WORK/slow_printer' FORMSMITH_DRIVE_C=$WORK/disk $BUILD/formgen --settings=$SETTINGS"
wait_for "ACME WIDGETS INTERNATIONAL"

# Esc after the first forms.
T send-keys F3
wait_for "<F5> OTHER PRINTING"
T send-keys 1
wait_for "<1> ALL EMPLOYEES  <2> RECORD RANGE  <ESC> EXIT"
T send-keys 1
wait_until "the printer to have the first forms" bigger_than 3000
touch "$HOLD"
sleep 0.2  # the printer's last read written out
at_esc=$(size)
T send-keys Escape
sleep 1
esc_ms=$(now_ms)
rm "$HOLD"
wait_row 25 "<F3> EMPLOYER LISTS"
back_ms=$(now_ms)
after=$(($(size) - at_esc))
echo "after Esc: $after bytes reached the printer; the menu was back $((back_ms - esc_ms)) ms after the printer read again"
[ "$after" -le 8192 ] || fail "$after bytes reached the printer after Esc"
[ $((back_ms - esc_ms)) -le 2000 ] || fail "the PRINT menu came back $((back_ms - esc_ms)) ms after Esc"
total=$(size)
[ "$total" -lt 20000 ] || fail "the whole run was printed ($total bytes)"

# A pause holds the printer still: only what was in flight when the key came.
: >"$OUT"
T send-keys 1
wait_for "<1> ALL EMPLOYEES  <2> RECORD RANGE  <ESC> EXIT"
T send-keys 1
wait_until "the printer to have the first forms" bigger_than 3000
T send-keys p
wait_row 23 " PAUSING "
at_pause=$(size)
sleep 1.5
held=$(size)
sleep 1
[ "$(size)" = "$held" ] || fail "the printer was still sent bytes during the pause"
echo "pause: $((held - at_pause)) bytes reached the printer once PAUSING showed"
[ $((held - at_pause)) -le 6144 ] || fail "$((held - at_pause)) bytes reached the printer during the pause"
T send-keys Enter
wait_until "printing to go on after Enter" bigger_than "$held"
T send-keys Escape
wait_row 25 "<F3> EMPLOYER LISTS"
T send-keys Escape
wait_for "<F1> ADD EMPLOYER"
T send-keys q
expect_exit 0
echo PASS
