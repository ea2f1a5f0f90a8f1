#!/usr/bin/env bash
# A newcomer's first hour: the tree as a fresh checkout holds it, in a directory
# whose name has a blank; `make run` there builds the programs from nothing and
# starts LAUNCH (first run: the System Specifications, F1, FORMGEN, Q); then the
# README's preview recipe, as the README writes it, makes two print jobs (the
# W-2 test pattern twice) two PDFs.
set -u
: "${1:?usage: make_run_test.sh BUILD_DIR}"  # not used: the checkout builds its own
SRC=$(cd "$(dirname "$0")/../.." && pwd)
. "$SRC/tests/e2e/lib/tmux_session.sh"
TREE="$WORK/first try/formsmith"
mkdir -p "$TREE"
# The files a clone would hold, as they stand in this tree.
if git -C "$SRC" rev-parse --git-dir >/dev/null 2>&1; then
  (cd "$SRC" && git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -xf - -C "$TREE"
else
  (cd "$SRC" && tar --exclude=./build --exclude='./build-*' --exclude=./data -cf - .) | tar -xf - -C "$TREE"
fi
[ -f "$TREE/Makefile" ] && [ ! -e "$TREE/build" ] || fail "no fresh checkout in $TREE"

# Compiled without optimisation, to keep the test short: the build is the same.
RUN_ENV="CMAKE_BUILD_TYPE=None JOBS=8"
start_in "'$TREE'" "$RUN_ENV make run"
E2E_TIMEOUT=240 wait_for "▄██████████▄"
T send-keys Enter
wait_row 3 "PROGRAM DRIVE:"
T send-keys c
wait_cursor 4 15  # the Data Drive's field
T send-keys c F1
wait_for " REC  EMPLOYER/PAYEE"
T send-keys q
expect_exit 0
[ -x "$TREE/build/prnview" ] || fail "make run built no prnview"
[ -f "$TREE/data/GEN.DAT" ] || fail "no GEN.DAT in data/"

# One employer with one W-2 recipient, for the OTHER PRINTING menu.
one_w2_recipient "$TREE/data"

recipe=$(sed -n "s/^    \(FORMSMITH_PRINTER='preview:.* make run\)$/\1/p" "$TREE/README.md")
[ "$(printf '%s\n' "$recipe" | wc -l)" = 1 ] && [ -n "$recipe" ] || fail "no one preview recipe in the README: $recipe"
new_server
start_in "'$TREE'" "$RUN_ENV $recipe"
E2E_TIMEOUT=60 wait_for "▄██████████▄"
T send-keys Enter
wait_for "<1> FORMSMITH   <2> SYSTEM SPECIFICATIONS"
T send-keys 1
wait_for " REC  EMPLOYER/PAYEE"
T send-keys F5
wait_for "SMITH, JOHN"
T send-keys F3
wait_for " OTHER PRINTING "
for job in 001 002; do
  T send-keys F4
  wait_for " PRINT: W-2 FORM TEST"
  T send-keys 1
  wait_for "<F4> W-2 TEST"
  wait_until "preview-$job.pdf" test -s "$TREE/data/preview-$job.pdf"
done
shows "PRINTER NOT ON" && fail "a print job failed: $(cat "$TREE/data/PRINTER.LOG" 2>/dev/null)"
quit_from_other_printing
for job in 001 002; do
  pdftotext "$TREE/data/preview-$job.pdf" - 2>/dev/null | grep -q 10001 ||
    fail "preview-$job.pdf does not show the test pattern"
done
[ -e "$TREE/data/preview-003.pdf" ] && fail "a third PDF for two jobs"
echo "make run: all passed"
