#!/usr/bin/env bash
# --help and --version of both programs: printed to standard output, exit 0, no
# terminal needed and no file written; an unknown option is one line on standard
# error and exit status 2.
set -u
BUILD=$(cd "${1:?usage: help_test.sh BUILD_DIR}" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Runs a program in an empty directory, with no terminal, every drive mapped into
# that directory; leaves out, err and rc in $WORK.
run() {
  rm -rf "$WORK/dir" && mkdir "$WORK/dir"
  (cd "$WORK/dir" && env FORMSMITH_DRIVE_A="$WORK/dir" FORMSMITH_DRIVE_C="$WORK/dir" \
    TERM=xterm-256color "$BUILD/$1" "${@:2}" </dev/null >"$WORK/out" 2>"$WORK/err")
  echo $? >"$WORK/rc"
  [ -z "$(ls -A "$WORK/dir")" ] || fail "$* wrote: $(ls -A "$WORK/dir")"
}
expect() {  # rc, stdout pattern (empty: no output), stderr lines
  [ "$(cat "$WORK/rc")" = "$1" ] || fail "exit $(cat "$WORK/rc"), wanted $1: $(cat "$WORK/err")"
  if [ -n "$2" ]; then grep -qE -- "$2" "$WORK/out" || fail "stdout lacks '$2': $(cat "$WORK/out")"
  else [ ! -s "$WORK/out" ] || fail "stdout not empty: $(cat "$WORK/out")"; fi
  [ "$(wc -l <"$WORK/err")" = "$3" ] || fail "stderr has $(wc -l <"$WORK/err") lines, wanted $3: $(cat "$WORK/err")"
}

for prog in launch formgen; do
  for opt in --help -h; do run $prog $opt; expect 0 "^Usage: $prog " 0; done
  run $prog --version; expect 0 "^$prog \(FORMSMITH\) [0-9]" 0
  [ "$(wc -l <"$WORK/out")" = 1 ] || fail "$prog --version is not one line"
  for bad in --bogus -x stray --help=yes; do
    run $prog $bad; expect 2 "" 1
    grep -q "^$prog: .*--help" "$WORK/err" || fail "$prog $bad: $(cat "$WORK/err")"
  done
done

run formgen --help
for var in FORMSMITH_DRIVE_A FORMSMITH_DRIVE_D FORMSMITH_PRINTER FORMSMITH_DISPLAY \
  FORMSMITH_SOUND NO_COLOR; do
  grep -q "$var" "$WORK/out" || fail "formgen --help does not name $var"
done
grep -q -- '--settings=BLOCK' "$WORK/out" && grep -q -- '--script=FILE' "$WORK/out" ||
  fail "formgen --help lost its options"
run formgen --settings=nonsense; expect 2 "" 1
run formgen --settings; expect 2 "" 1
run formgen --script=; expect 2 "" 1
echo "help: all passed"
