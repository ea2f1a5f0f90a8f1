#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own. The
# arrows point down only: a layer lists the folders it may include from.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
  [platform]="platform"
  [settings]="platform settings"
  [launch]="platform settings launch"
  [prnview]="platform settings prnview"
  [formgen/store]="platform settings formgen/store"
  [formgen/ui]="platform settings formgen/store formgen/ui"
  [formgen/lists]="platform settings formgen/store formgen/ui formgen/lists formgen/state"
  [formgen/print]="platform settings formgen/store formgen/ui formgen/lists formgen/print formgen/state"
  [formgen/manage]="platform settings formgen/store formgen/ui formgen/lists formgen/print formgen/manage formgen/state"
  [formgen/exchange]="platform settings formgen/store formgen/exchange formgen/state"
  [formgen/check]="platform settings formgen/store formgen/exchange formgen/check"
)
# The run state (formgen.h) and the handlers beside the dispatch loop are the
# layer every screen and print job stands on; they include only store and ui,
# and the value types of the print jobs' state that the run owns (these two
# include nothing of ours above the settings).
state_headers="formgen/formgen.h formgen/error_handler.h"
print_state_types="formgen/print/box_totals.h formgen/print/printer_code_lists.h"

layer_of_header() {
  case "$1" in
    formgen/formgen.h | formgen/error_handler.h) echo formgen/state ;;
    formgen/formgen_app.h) echo formgen/app ;;
    formgen/*/*) echo "${1%/*}" ;;
    */*) echo "${1%%/*}" ;;
  esac
}

bad=0
check() {  # file, its layer
  local file=$1 layer=$2 inc target
  while IFS= read -r inc; do
    target=$(layer_of_header "$inc")
    [ -z "$target" ] && continue
    if [ "$layer" = formgen/state ] && [[ " $print_state_types " == *" $inc "* ]]; then continue; fi
    case " ${allowed[$layer]} " in
      *" $target "*) ;;
      *) echo "$file includes $inc: $layer may not use $target"; bad=1 ;;
    esac
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
}

for layer in "${!allowed[@]}"; do
  for f in $(find "src/$layer" -maxdepth 1 -name '*.cpp' -o -maxdepth 1 -name '*.h' 2>/dev/null); do
    check "$f" "$layer"
  done
done
allowed[formgen/state]="platform settings formgen/store formgen/ui formgen/state"
allowed[formgen/print-state]="platform settings formgen/print"
for h in $print_state_types; do
  [ -f "src/$h" ] && check "src/$h" formgen/print-state
done
for h in $state_headers; do
  [ -f "src/$h" ] && check "src/$h" formgen/state
  [ -f "src/${h%.h}.cpp" ] && check "src/${h%.h}.cpp" formgen/state
done
[ "$bad" = 0 ] && echo "layers: every include points down"
exit "$bad"
