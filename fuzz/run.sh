#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time.
#   FUZZ_TIME=seconds per target (default 10)   FUZZ_TARGETS="gen_dat journal ..."
#   FUZZ_FLAGS="extra libFuzzer flags"          FUZZ_BUILD=build directory
# New inputs go to $FUZZ_BUILD/corpus/<target> (the seeds of fuzz/corpus are read
# only); a crash, hang or leak leaves its input in $FUZZ_BUILD/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD:-build-fuzz}
time=${FUZZ_TIME:-10}
targets=${FUZZ_TARGETS:-gen_dat hand_over employer_count journal screens printer_codes key_decoder csv csv_import printer_stream}

cmake -S . -B "$build" -G Ninja -DFORMSMITH_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target fuzz_targets

failed=()
for t in $targets; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  echo "== $t (${time}s)"
  # shellcheck disable=SC2086
  if ! "$build/fuzz/${t}_fuzz" -max_total_time="$time" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" ${FUZZ_FLAGS:-} \
      "$build/corpus/$t" "fuzz/corpus/$t" 2>"$build/$t.log"; then
    failed+=("$t")
    tail -40 "$build/$t.log"
  fi
  grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$build/$t.log" | tail -2 || true
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (inputs in $build/artifacts)" >&2
  exit 1
fi
