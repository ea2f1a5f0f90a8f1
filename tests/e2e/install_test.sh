#!/usr/bin/env bash
# `make install DESTDIR=...` puts both programs side by side and the manual pages
# beside them; the installed LAUNCH hands over to the installed FORMGEN; `make
# uninstall` removes every file the install wrote.
set -u
BUILD=$(cd "${1:?usage: install_test.sh BUILD_DIR}" && pwd)
SRC=$(cd "$(dirname "$0")/../.." && pwd)
. "$SRC/tests/e2e/lib/tmux_session.sh"
DEST=$WORK/dest
BIN=$DEST/usr/local/bin

make -s -C "$SRC" --no-print-directory install BUILD="$BUILD" DESTDIR="$DEST" >"$WORK/install.log" 2>&1 ||
  fail "make install: $(cat "$WORK/install.log")"
for f in bin/launch bin/formgen bin/prnview share/man/man1/launch.1 share/man/man1/formgen.1 \
         share/man/man1/formgen-statements.1 \
         share/man/man1/prnview.1; do
  [ -f "$DEST/usr/local/$f" ] || fail "not installed: $f"
done
[ -x "$BIN/launch" ] && [ -x "$BIN/formgen" ] || fail "programs not executable"
man -l "$DEST/usr/local/share/man/man1/formgen.1" 2>&1 >/dev/null | grep . && fail "man -l warns"

# Settings with the data on drive C, so FORMGEN asks for no disk.
mkdir -p "$WORK/run" "$WORK/data"
printf ' 7  1  0  0  0  0  12 ,27.18.128,27.15,C,C,\r\n' >"$WORK/run/GEN.DAT"
start_in "$WORK/run" FORMSMITH_DRIVE_C="$WORK/data" "$BIN/launch"
wait_for "▄██████████▄"
T send-keys Enter
wait_for "<1> FORMSMITH   <2> SYSTEM SPECIFICATIONS"
T send-keys 1
wait_for " REC  EMPLOYER/PAYEE"
pid=$(T display -p '#{pane_pid}')
exe=""
for child in $(pgrep -P "$pid") "$pid"; do
  e=$(readlink "/proc/$child/exe" 2>/dev/null) && [ "${e##*/}" = formgen ] && exe=$e
done
[ "$exe" = "$BIN/formgen" ] || fail "FORMGEN running from '$exe', not $BIN/formgen"
T send-keys q
expect_exit 0
[ -f "$WORK/data/EMPDAT.90" ] || fail "FORMGEN wrote no EMPDAT.90 on drive C"

make -s -C "$SRC" --no-print-directory uninstall BUILD="$BUILD" DESTDIR="$DEST" >"$WORK/uninstall.log" 2>&1 ||
  fail "make uninstall: $(cat "$WORK/uninstall.log")"
left=$(find "$DEST" -type f)
[ -z "$left" ] || fail "left after uninstall: $left"
echo "install: all passed"
