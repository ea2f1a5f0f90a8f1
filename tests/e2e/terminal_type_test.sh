#!/usr/bin/env bash
# A terminal that cannot place the cursor (TERM=dumb, an editor's shell buffer,
# TERM unset or unknown) is refused by both programs with one line that says what
# to do, exit status 1, and no file touched.
set -u
BUILD=$(cd "${1:?usage: terminal_type_test.sh BUILD_DIR}" && pwd)
. "$(dirname "$0")/lib/tmux_session.sh"

mkdir -p "$WORK/run" "$WORK/data"
printf ' 14  4  7  0  0  0  12 ,27.18.128,27.15,C,C,\r\n' >"$WORK/run/GEN.DAT"
touch -d '2001-01-01' "$WORK/run/GEN.DAT"
listing() { (cd "$WORK" && find run data -printf '%p %s %T@\n' | sort); }
before=$(listing)

for program in launch formgen; do
  for term in dumb unset no-such-terminal; do
    new_server
    if [ "$term" = unset ]; then run="env -u TERM"; else run="env TERM=$term"; fi
    start_in "$WORK/run" FORMSMITH_DRIVE_C="$WORK/data" "$run $BUILD/$program 2>$WORK/err"
    expect_exit 1
    [ "$(wc -l <"$WORK/err")" = 1 ] || fail "$program, TERM $term: not one line: $(cat "$WORK/err")"
    grep -qF "set TERM, e.g. TERM=xterm" "$WORK/err" || fail "$program, TERM $term: $(cat "$WORK/err")"
    [ "$(listing)" = "$before" ] || fail "$program, TERM $term: files touched: $(listing)"
  done
done
echo "terminal types: all passed"
