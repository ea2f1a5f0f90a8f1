#!/usr/bin/env bash
# The sources against .clang-tidy (every .cpp of src/, read through the build's
# compile_commands.json) and, where .clang-format stands, against it too. Prints
# each finding; exits 1 if there is one.
#   lint.sh [BUILD_DIR]   (default build)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${JOBS:-$(nproc)}
# Tracked files where this is a checkout, else every file of the tree.
sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files "$@"
  else
    local d
    for d in "$@"; do find "${d%%/\**}" -name "${d##*/}"; done
  fi
}
[ -f "$build/compile_commands.json" ] || { echo "lint: no $build/compile_commands.json (configure first)"; exit 1; }
status=0
if [ -f .clang-format ]; then
  if ! sources 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h' \
      'tools/*.cpp' | xargs -r clang-format --dry-run --Werror 2>"$build/format.log"; then
    grep -E '^[^ ].*: (error|warning):' "$build/format.log" | sed 's/: error: code should be clang-formatted.*/: not as .clang-format lays it out/'
    status=1
  fi
fi
# A copy of the compile commands, which a configure beside this run may rewrite.
mkdir -p "$build/lint"
cp "$build/compile_commands.json" "$build/lint/"
if ! sources 'src/*.cpp' | xargs -r -P "$jobs" -n 2 clang-tidy -p "$build/lint" --quiet >"$build/tidy.log" 2>&1; then
  grep -E ': (error|warning): ' "$build/tidy.log" | sort -u
  status=1
fi
exit $status
