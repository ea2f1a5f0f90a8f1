#!/usr/bin/env bash
# `make test`: every test of the build, then the unit tests once more under
# AddressSanitizer and UndefinedBehaviorSanitizer (any report fails the test, as
# the sanitizers abort; the end-to-end scripts run once, in the first run). Quiet:
# a build shows only what the compiler had to say, or all of it when it fails; a
# test run only the tests that failed, with their output. The last lines are one
# for each run, and one for the sources' lint (tools/lint.sh). The full logs stay
# in <build dir>/build.log, test.log and lint.txt.
#   run_tests.sh [plain|sanitized]   (both by default)
set -uo pipefail
cd "$(dirname "$0")/.."
which=${1:-both}
BUILD=${BUILD:-build}
ASAN_BUILD=${ASAN_BUILD:-build-asan}
JOBS=${JOBS:-$(nproc)}
SANITIZE_FLAGS=${SANITIZE_FLAGS:--fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer}
start=$SECONDS
summary=()
status=0

# What a build printed besides its progress and CMake's own report.
compiler_output() { grep -vE '^\[[0-9]+/[0-9]+\] |^-- |^ninja: no work to do|^Re-running CMake|^$' "$1"; }

# Configures and builds a directory: its CMake options, "--", the build's own.
# Prints only what the compiler had to say; exits on a failure.
compile() {
  local dir=$1 configure=()
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do configure+=("$1"); shift; done
  shift
  mkdir -p "$dir"
  local log=$dir/build.log
  if ! { cmake -S . -B "$dir" -G Ninja "${configure[@]}" && cmake --build "$dir" "$@"; } >"$log" 2>&1; then
    compiler_output "$log"
    echo "make test: the build in $dir failed (the whole log: $log)"
    exit 1
  fi
  if [ -n "$(compiler_output "$log")" ]; then
    echo "The compiler's messages in $dir (the whole log: $log):"
    compiler_output "$log"
  fi
}

# Runs the tests of a directory: a name for the summary, the directory, and
# CTest's options. Prints the failed tests' output; writes the summary line to
# <dir>/summary.txt; returns non-zero on a failure.
check() {
  local name=$1 dir=$2
  shift 2
  local log=$dir/test.log
  (cd "$dir" && ctest --output-on-failure -j "$JOBS" "$@") >"$log" 2>&1
  local rc=$?
  if [ $rc -ne 0 ]; then
    grep -vE '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$|^Test project |^$' "$log"
  fi
  local count failed seconds
  count=$(sed -nE 's/.* tests? failed out of ([0-9]+).*/\1/p' "$log")
  failed=$(sed -nE 's/.*, ([0-9]+) tests? failed out of.*/\1/p' "$log")
  seconds=$(sed -nE 's/^Total Test time \(real\) = *([0-9.]+) sec.*/\1/p' "$log")
  printf '%-10s %4s tests run, %s failed, %s s\n' "$name" "${count:-0}" "${failed:-?}" "${seconds:-?}" >"$dir/summary.txt"
  [ $rc -eq 0 ] && [ -n "$count" ]
}

plain_build() { compile "$BUILD" -- "$@"; }
# Only the unit tests and the programs they run, at -O0 with line tables for the
# reports, the test files four to a unit: the sanitizers find the same faults,
# and the build takes a fraction of the time. Linked without PIE, as a sanitized
# program then starts in two thirds of the time (no relocations through its
# large data), and CTest starts one for each test.
sanitized_build() {
  compile "$ASAN_BUILD" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 "-DCMAKE_CXX_FLAGS=$SANITIZE_FLAGS" \
    -DFORMSMITH_UNITY_TESTS=ON \
    -DCMAKE_EXE_LINKER_FLAGS=-no-pie -- --target unit_tests formgen formgen-statements prnview "$@"
}

# The sources against .clang-tidy and .clang-format from the start, at a lower
# priority: they need only the plain build's compile commands, and fill the cores
# the builds and the tests leave.
rm -f "$BUILD/lint.seconds"
if [ "$which" != sanitized ]; then
  mkdir -p "$BUILD"
  if ! cmake -S . -B "$BUILD" -G Ninja >"$BUILD/configure.log" 2>&1; then
    cat "$BUILD/configure.log"
    echo "make test: configuring $BUILD failed"
    exit 1
  fi
  (
    lint_start=$SECONDS
    nice -n 10 bash tools/lint.sh "$BUILD" >"$BUILD/lint.txt" 2>&1
    rc=$?
    echo $((SECONDS - lint_start)) >"$BUILD/lint.seconds"
    exit $rc
  ) &
  lint=$!
  # A failed build ends the run: the lint with it.
  trap 'kill $lint 2>/dev/null' EXIT
fi
case "$which" in
  plain) plain_build -j "$JOBS" ;;
  sanitized) sanitized_build -j "$JOBS" ;;
  *)
    # The two builds side by side, half the jobs each: the end of each, where
    # few files are left to compile, is filled by the other.
    half=$(((JOBS + 1) / 2))
    mkdir -p "$BUILD" "$ASAN_BUILD"
    plain_build -j "$half" >"$BUILD/build-messages.txt" 2>&1 &
    plain=$!
    sanitized_build -j "$half" >"$ASAN_BUILD/build-messages.txt" 2>&1 &
    sanitized=$!
    built=0
    wait $plain || built=1
    wait $sanitized || built=1
    cat "$BUILD/build-messages.txt" "$ASAN_BUILD/build-messages.txt"
    [ $built = 0 ] || exit 1
    ;;
esac
# The plain tests and the sanitized ones side by side: the end-to-end scripts of
# the plain run mostly wait on a screen or on the fresh checkout's build, which
# leaves the cores to the others. Each run's output is shown once all have ended.
built_at=$SECONDS
runs=()
rm -f "$BUILD/summary.txt" "$ASAN_BUILD/summary.txt"
if [ "$which" != sanitized ]; then
  check plain "$BUILD" >"$BUILD/failures.txt" 2>&1 &
  runs+=("$!:$BUILD")
fi
if [ "$which" != plain ]; then
  LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0 \
    check sanitized "$ASAN_BUILD" -E '^e2e\.' >"$ASAN_BUILD/failures.txt" 2>&1 &
  runs+=("$!:$ASAN_BUILD")
fi
for run in "${runs[@]}"; do
  wait "${run%%:*}" || status=1
  dir=${run#*:}
  cat "$dir/failures.txt"
  if [ -f "$dir/summary.txt" ]; then summary+=("$(cat "$dir/summary.txt")"); else status=1; fi
done
if [ "$which" != sanitized ]; then
  if wait $lint; then
    summary+=("$(printf '%-10s %s' lint "clang-tidy and clang-format: nothing found, $(cat "$BUILD/lint.seconds") s")")
  else
    cat "$BUILD/lint.txt"
    summary+=("$(printf '%-10s %s' lint "clang-tidy and clang-format: $(grep -c . "$BUILD/lint.txt") findings")")
    status=1
  fi
fi
echo
printf '%s\n' "${summary[@]}"
echo "make test: $((SECONDS - start)) s (the builds $((built_at - start)) s)$([ $status -ne 0 ] && echo ', FAILED')"
exit $status
