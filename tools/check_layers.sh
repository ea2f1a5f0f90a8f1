#!/usr/bin/env bash
# Fails when a source file includes a header of a layer its own layer may not use,
# or when a source file belongs to no layer. The layers, their sources and what
# each may use are the table of ARCHITECTURE.md, read here, so the document and
# the check cannot drift apart.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A uses=()  # layer -> the layers it may use
sources=()          # "path<TAB>layer", a folder ending in "/" or one file

# Rows of the table: | `layer` | `path` ... | what it holds | `layer` ... |
while IFS='|' read -r _ name paths _ deps _; do
  name=$(tr -d '` ' <<<"$name")
  [ -n "$name" ] || continue
  uses[$name]=$(tr -d '`' <<<"$deps" | xargs)
  for p in $(tr -d '`' <<<"$paths"); do sources+=("$p"$'\t'"$name"); done
done < <(grep -E '^\| `[a-z]+` \|' ARCHITECTURE.md)

if [ ${#sources[@]} -eq 0 ]; then
  echo "ARCHITECTURE.md lists no layers"
  exit 1
fi

# The layer of a path under the tree (src/...), the longest source that holds it.
layer_of() {
  local path=$1 best="" bestLength=0 entry p name
  for entry in "${sources[@]}"; do
    p=${entry%%$'\t'*}
    name=${entry#*$'\t'}
    if { [[ $p == */ ]] && [[ $path == "$p"* ]] && [[ ${path#"$p"} != */* ]]; } || [ "$path" = "$p" ]; then
      if [ ${#p} -gt "$bestLength" ]; then
        best=$name
        bestLength=${#p}
      fi
    fi
  done
  echo "$best"
}

bad=0
while IFS= read -r file; do
  layer=$(layer_of "$file")
  if [ -z "$layer" ]; then
    echo "$file belongs to no layer of ARCHITECTURE.md"
    bad=1
    continue
  fi
  while IFS= read -r inc; do
    [ -f "src/$inc" ] || continue  # a header of the system or a library
    target=$(layer_of "src/$inc")
    [ "$target" = "$layer" ] && continue
    case " ${uses[$layer]} " in
      *" $target "*) ;;
      *) echo "$file includes $inc: $layer may not use ${target:-a file of no layer}"; bad=1 ;;
    esac
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find src -name '*.cpp' -o -name '*.h' | sort)

[ "$bad" = 0 ] && echo "layers: every include points down"
exit "$bad"
