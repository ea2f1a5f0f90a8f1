#!/bin/bash
# A preview spends nothing: FORMGEN in a real pseudo-terminal prints the W-3 of
# the first employer twice to FORMSMITH_PRINTER='preview:...'. Each job is a PDF
# of its own drawn by the prnview beside formgen (not on PATH), into a
# directory with a blank in its name, and the control number on the disk stays
# 0041. The history has both jobs as previews.
set -u
BUILD=$(cd "${1:?usage: preview_test.sh BUILD_DIR}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/lib/tmux_session.sh"
source "$HERE/lib/w2_disk.sh"
mkdir "$WORK/disk" "$WORK/cwd" "$WORK/cwd/my previews"
[ -x "$BUILD/formgen" ] || fail "no formgen in $BUILD"
make_w2_disk "$WORK/disk"

start_in "$WORK/cwd" "PATH=/usr/bin:/bin FORMSMITH_DRIVE_C=$WORK/disk \
  FORMSMITH_PRINTER='preview:my previews/w3-%n.pdf' \
  $BUILD/formgen --settings=1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C,"

wait_for "ZETA WORKS"
T send-keys Up
T send-keys F3
for job in 1 2; do
  print_w3_for_w2
  wait_until "the preview of job $job" test -f "$WORK/cwd/my previews/w3-00$job.pdf"
done
T send-keys Escape
wait_for "<F3> PRINTING"
T send-keys q
expect_exit 0

for job in 1 2; do
  text=$(pdftotext -layout "$WORK/cwd/my previews/w3-00$job.pdf" - 2>&1) || fail "w3-00$job.pdf: $text"
  grep -q "ACME WIDGETS" <<<"$text" || fail "w3-00$job.pdf does not show the employer: $text"
  grep -q "0041" <<<"$text" || fail "w3-00$job.pdf does not show control number 0041: $text"
done
[ ! -e "$WORK/cwd/LPT1.PRN" ] || fail "a preview printed to LPT1.PRN"
control=$(dd if="$WORK/disk/EPLR.90" bs=1 skip=150 count=7 2>/dev/null)
[ "$control" = "0041   " ] || fail "control number on the disk: '$control'"
history=$(cd "$WORK/cwd" && FORMSMITH_DRIVE_C=$WORK/disk "$BUILD/formgen" \
  --settings=1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C, --history) || fail "--history: $history"
[ "$(grep -c '^  ended    preview, complete$' <<<"$history")" = 2 ] || fail "the history: $history"
grep -q '^  to       preview my previews/w3-%n.pdf$' <<<"$history" || fail "the history: $history"
echo "PASS"
