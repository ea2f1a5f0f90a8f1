#!/usr/bin/env bash
# tools/deps.sh goes by what is there: with every tool on the PATH and no dpkg it
# says nothing and succeeds; a missing tool is named and, where there is
# apt-get, only its package is installed.
set -u
SRC=$(cd "$(dirname "$0")/../.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A PATH of the tools themselves, without dpkg, dpkg-query or apt-get.
tools="c++ g++ cmake ninja pkg-config pdftotext pdfinfo mandoc groff man tmux pgrep clang-tidy clang-format find env cat"
mkdir "$WORK/bin"
for t in $tools; do
  p=$(command -v "$t") || fail "$t is not installed here"
  ln -s "$p" "$WORK/bin/$t"
done
printf '#!/bin/sh\necho 0\n' >"$WORK/bin/id"  # root, whoever runs the test
chmod +x "$WORK/bin/id"
deps() { env -i HOME="$HOME" PATH="$1" /bin/bash "$SRC/tools/deps.sh" test >"$WORK/out" 2>&1; }

deps "$WORK/bin" || fail "every tool there, but: $(cat "$WORK/out")"
[ -s "$WORK/out" ] && fail "nothing to say, but: $(cat "$WORK/out")"

# tmux gone, no apt-get: named, with its package, and a failure.
rm "$WORK/bin/tmux"
deps "$WORK/bin" && fail "tmux missing, yet it succeeded"
grep -q "Missing: tmux" "$WORK/out" || fail "tmux not named: $(cat "$WORK/out")"
grep -q "Debian: tmux)" "$WORK/out" || fail "no package named: $(cat "$WORK/out")"

# With apt-get (one that only notes how it was called): tmux alone is asked for.
cat >"$WORK/bin/apt-get" <<SH
#!/bin/bash
echo "\$*" >> "$WORK/apt-get.calls"
SH
chmod +x "$WORK/bin/apt-get"
deps "$WORK/bin" && fail "tmux still missing after apt-get, yet it succeeded"
printf 'update -qq\ninstall -y -qq tmux\n' | cmp -s - "$WORK/apt-get.calls" ||
  fail "apt-get was called as: $(cat "$WORK/apt-get.calls")"
grep -q "Still missing after apt-get: tmux" "$WORK/out" || fail "$(cat "$WORK/out")"
echo "deps: all passed"
