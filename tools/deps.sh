#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is missing.
# `deps.sh fuzz` adds what `make fuzz` needs (clang and its libFuzzer runtime).
set -euo pipefail
need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
pkgs=(g++ cmake ninja-build libncurses-dev libgtest-dev tmux pkg-config
      libcairo2-dev poppler-utils fonts-dejavu-core groff-base mandoc)
[ "${1:-}" = fuzz ] && pkgs+=(clang libclang-rt-dev)  # the runtime of the default clang
for pkg in "${pkgs[@]}"; do
  have_pkg "$pkg" || need+=("$pkg")
done
[ ${#need[@]} -eq 0 ] && exit 0
echo "Installing: ${need[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
elif command -v sudo >/dev/null; then
  sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
else
  echo "Please install these Debian packages: ${need[*]}" >&2
  exit 1
fi
