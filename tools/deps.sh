#!/usr/bin/env bash
# Checks for the commands and headers a build needs, by looking for them, and
# installs what is missing with apt-get (as root, or through sudo) where there is
# apt-get; elsewhere it names what to install and stops.
#   deps.sh        building and running the programs: a C++ compiler, cmake,
#                  ninja, pkg-config, ncursesw, cairo and the printer font
#   deps.sh test   that, and what the tests use: GoogleTest, pdftotext and
#                  pdfinfo, mandoc, groff, man, tmux, pgrep, clang-tidy and
#                  clang-format
#   deps.sh fuzz   that, and clang with its libFuzzer runtime
#   deps.sh iwyu   that, and include-what-you-use with python3 to drive it
set -euo pipefail
mode=${1:-}
case "$mode" in "" | test | fuzz | iwyu) ;; *) echo "usage: deps.sh [test|fuzz|iwyu]" >&2; exit 2 ;; esac

what=() pkgs=()  # what is missing, and the Debian package that has it
missing() { what+=("$1"); pkgs+=("$2"); }
have() { command -v "$1" >/dev/null 2>&1; }
have_module() { have pkg-config && pkg-config --exists "$1"; }
# The printer's face of prnview, wherever the system keeps its fonts.
have_font() {
  local d
  for d in /usr/share/fonts /usr/local/share/fonts "${HOME:-/nonexistent}/.local/share/fonts"; do
    [ -d "$d" ] && [ -n "$(find "$d" -iname 'DejaVuSansMono.ttf' -print -quit 2>/dev/null)" ] && return 0
  done
  return 1
}
have_fuzzer() {
  have clang++ && printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' |
    clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null
}

check() {
  what=() pkgs=()
  have "${CXX:-c++}" || have g++ || missing "a C++20 compiler (g++)" g++
  have cmake || missing cmake cmake
  have ninja || missing ninja ninja-build
  have pkg-config || missing pkg-config pkg-config
  have_module ncursesw || missing "the ncursesw headers" libncurses-dev
  have_module cairo || missing "the cairo headers" libcairo2-dev
  have_font || missing "the DejaVu Sans Mono font" fonts-dejavu-core
  if [ "$mode" = test ]; then
    have_module gtest_main || missing GoogleTest libgtest-dev
    { have pdftotext && have pdfinfo; } || missing "pdftotext and pdfinfo" poppler-utils
    have mandoc || missing mandoc mandoc
    have groff || missing groff groff-base
    have man || missing man man-db
    have tmux || missing tmux tmux
    have pgrep || missing pgrep procps
    have clang-tidy || missing clang-tidy clang-tidy
    have clang-format || missing clang-format clang-format
  fi
  if [ "$mode" = fuzz ]; then
    have clang++ || missing clang clang
    have_fuzzer || missing "clang's libFuzzer runtime" libclang-rt-dev
  fi
  if [ "$mode" = iwyu ]; then
    have include-what-you-use || missing include-what-you-use iwyu
    have python3 || missing python3 python3
  fi
}

check
[ ${#pkgs[@]} -eq 0 ] && exit 0
list=$(printf '%s, ' "${what[@]}")
if ! have apt-get; then
  echo "Missing: ${list%, }." >&2
  echo "Install them with the system's package manager (on Debian: ${pkgs[*]}), then run make again." >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif have sudo; then
  as_root=(sudo)
else
  echo "Missing: ${list%, }. As root: apt-get install ${pkgs[*]}" >&2
  exit 1
fi
echo "Installing ${pkgs[*]} (for ${list%, })"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${pkgs[@]}" >/dev/null
check
if [ ${#pkgs[@]} -gt 0 ]; then
  list=$(printf '%s, ' "${what[@]}")
  echo "Still missing after apt-get: ${list%, }" >&2
  exit 1
fi
