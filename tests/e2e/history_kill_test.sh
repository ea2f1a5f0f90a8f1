#!/bin/bash
# kill -9 at many points of a run of Form Runs: formgen --script prints the W-2
# of 300 employees again and again to a printer command (some 6 ms a run) and
# is killed after a different time each round, in the middle of a job or of
# the history's append. After every kill the history reads, and every entry read
# before it is still there, in its place.
set -u -o pipefail
BUILD=$(cd "${1:?usage: history_kill_test.sh BUILD_DIR}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/lib/tmux_session.sh"
source "$HERE/lib/w2_disk.sh"
mkdir "$WORK/disk" "$WORK/cwd"
[ -x "$BUILD/formgen" ] || fail "no formgen in $BUILD"

employees=300
employer "ACME WIDGETS" $employees ER1 > "$WORK/disk/EPLR.90"
printf ' 1 \r\n' > "$WORK/disk/EMPDAT.90"
for ((n = 1; n <= employees; n++)); do recipient "EMPLOYEE$n" ANN 1 $n; done > "$WORK/disk/ER1.90"
for ((n = 1; n <= employees; n++)); do w2 1.00 0.00 2.00 3.00 4.00 3.00 0.00 0.00 0.00 0.00; done > "$WORK/disk/W2.90"
# F3 the PRINT menu, then W-2, the regular W-2, all employees: forty times.
{
  echo F3
  for ((n = 0; n < 40; n++)); do printf '1\n1\n1\n'; done
} > "$WORK/keys"

settings=1,0,7,1,0,0,0,0,12,27.18.128,27.15,C,C,
formgen() { (cd "$WORK/cwd" && FORMSMITH_DRIVE_C="$WORK/disk" "$BUILD/formgen" --settings=$settings "$@"); }
# A printer command being started in the instant of the kill holds the disk's
# lock until it has started (its copy of the descriptor closes at exec): the
# listing waits that out, for two seconds at most.
history_rows() {
  local try
  for try in $(seq 20); do
    if formgen --history --format=csv >"$WORK/history.out" 2>"$WORK/history.err"; then
      tr -d "\r" <"$WORK/history.out"
      return 0
    fi
    grep -q "in use by another FORMGEN" "$WORK/history.err" || return 1
    sleep 0.1
  done
  return 1
}

kept=""
for delay in 0.010 0.023 0.031 0.047 0.052 0.068 0.075 0.089 0.094 0.107 0.113 0.128 0.136 0.149 0.157 0.171; do
  # Killed and waited for here, not by timeout(1): its KILL goes to its own group,
  # itself too, and the shell could go on before formgen has ended and let go
  # of the disk's lock.
  (cd "$WORK/cwd" && FORMSMITH_DRIVE_C="$WORK/disk" FORMSMITH_PRINTER='|cat >/dev/null' exec \
    "$BUILD/formgen" --settings=$settings --script="$WORK/keys" >/dev/null 2>&1) &
  pid=$!
  sleep $delay
  kill -KILL $pid 2>/dev/null
  wait $pid 2>/dev/null
  rows=$(history_rows) || fail "after a kill at $delay s the history does not read: $(cat "$WORK/history.err")"
  now=$(printf '%s\n' "$rows" | tail -n +2)
  [ "${now:0:${#kept}}" = "$kept" ] || fail "after a kill at $delay s an earlier entry is gone:
$(diff <(echo "$kept") <(echo "$now"))"
  kept=$now
done
entries=$(printf '%s\n' "$kept" | grep -c .)
[ "$entries" -ge 16 ] || fail "only $entries entries in 16 rounds"
# Each is a Form Run of the W-2 that printed every form, the same but for its time.
kinds=$(printf '%s\n' "$kept" | cut -d, -f2- | sort -u)
[ "$(printf '%s\n' "$kinds" | wc -l)" = 1 ] || fail "entries that differ: $(printf '%s\n' "$kinds" | head -5)"
case $kinds in
  "Form Run,1,ACME WIDGETS,12-3456789,W-2,records 1-300,,300,300,"*",command cat >/dev/null,,complete,no,") ;;
  *) fail "not the whole run: $kinds" ;;
esac
torn=$(grep -vc 'sum=[0-9a-f]\{8\}$' "$WORK/disk/FORMSMTH.HIS")
echo "PASS ($entries entries, $torn torn lines passed over)"
