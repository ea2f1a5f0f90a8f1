#!/usr/bin/env bash
# NO_COLOR on a colour terminal: LAUNCH and FORMGEN send no colour sequence at
# all, read from the raw stream the pane receives; the monochrome display is
# drawn with bold, reverse video and the like instead. NO_COLOR and
# FORMSMITH_DISPLAY=mono change only the drawing: the colours in GEN.DAT come
# back byte for byte, through F1 in LAUNCH and Q in FORMGEN.
set -u
BUILD=$(cd "${1:?usage: no_color_test.sh BUILD_DIR}" && pwd)
. "$(dirname "$0")/lib/tmux_session.sh"

mkdir -p "$WORK/run" "$WORK/data"
printf ' 14  4  7  0  0  0  12 ,27.18.128,27.15,C,C,\r\n' >"$WORK/run/GEN.DAT"
cp "$WORK/run/GEN.DAT" "$WORK/GEN.DAT.stored"
# The program waits for the capture to be in place before it draws anything.
T -f /dev/null new-session -d -x 80 -y 25 \
  "while [ ! -e $WORK/go ]; do sleep 0.05; done; cd $WORK/run && env TERM=xterm-256color \
   LANG=C.UTF-8 FORMSMITH_SOUND=off NO_COLOR=1 FORMSMITH_DRIVE_C=$WORK/data $BUILD/launch; \
   echo \$? > $WORK/rc; sleep 600"
T pipe-pane -o "cat > $WORK/raw"
touch "$WORK/go"

wait_for "▄██████████▄"
T send-keys Enter
wait_for "<1> FORMSMITH   <2> SYSTEM SPECIFICATIONS"
T send-keys 3  # the System Specifications, fields and bars
wait_row 3 "PROGRAM DRIVE:"
wait_row 22 "<F1> SAVE SPECS"  # drawn after the rows the colour fields would take
shows "FOREGROUND COLOR" && fail "colour fields offered on the monochrome display"
T send-keys F1
wait_for " REC  EMPLOYER/PAYEE"
T send-keys F1  # the employer information screen: edit bars in the field colours
wait_for "EMPLOYER/PAYEE INFORMATION - RECORD No."
T send-keys "ACME"
T send-keys Escape
wait_for "<F9> DELETE EMPLOYER"
T send-keys q
expect_exit 0
T pipe-pane

[ -s "$WORK/raw" ] || fail "nothing captured"
# Every SGR parameter of a stream, one a line (38;5;n and the like split up).
sgr_parameters() { perl -ne 'while (/\e\[([0-9;:]*)m/g) { print "$_\n" for split /[;:]/, $1 }' "$1"; }
colours_in() { sgr_parameters "$1" | awk '($1 >= 30 && $1 <= 49) || ($1 >= 90 && $1 <= 107)' | sort -u | tr '\n' ' '; }
colour=$(colours_in "$WORK/raw")
[ -z "$colour" ] || fail "colour parameters sent under NO_COLOR: $colour"
for attr in 1 7; do
  sgr_parameters "$WORK/raw" | grep -qx "$attr" || fail "no SGR $attr: the screen was not drawn with attributes"
done
cmp -s "$WORK/GEN.DAT.stored" "$WORK/run/GEN.DAT" || fail "GEN.DAT under NO_COLOR: $(cat -A "$WORK/run/GEN.DAT")"

# FORMSMITH_DISPLAY=mono: menu entry 1, then Q.
new_server
start_in "$WORK/run" FORMSMITH_DISPLAY=mono FORMSMITH_DRIVE_C="$WORK/data" "$BUILD/launch"
wait_for "▄██████████▄"
T send-keys Enter
wait_for "<1> FORMSMITH   <2> SYSTEM SPECIFICATIONS"
T send-keys 1
wait_for "<F9> DELETE EMPLOYER"
T send-keys q
expect_exit 0
cmp -s "$WORK/GEN.DAT.stored" "$WORK/run/GEN.DAT" || fail "GEN.DAT under FORMSMITH_DISPLAY=mono: $(cat -A "$WORK/run/GEN.DAT")"

# Without NO_COLOR the same check finds the colours, so it can see them.
new_server
rm -f "$WORK/go"
T -f /dev/null new-session -d -x 80 -y 25 \
  "while [ ! -e $WORK/go ]; do sleep 0.05; done; cd $WORK/run && env TERM=xterm-256color \
   LANG=C.UTF-8 FORMSMITH_SOUND=off FORMSMITH_DRIVE_C=$WORK/data $BUILD/formgen; \
   echo \$? > $WORK/rc; sleep 600"
T pipe-pane -o "cat > $WORK/raw-colour"
touch "$WORK/go"
wait_for "<F9> DELETE EMPLOYER"
T send-keys q
expect_exit 0
[ -n "$(colours_in "$WORK/raw-colour")" ] || fail "no colour found in a colour run"
echo "NO_COLOR: all passed"
