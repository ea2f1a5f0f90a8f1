#!/usr/bin/env bash
# Checks a manual page: groff with every warning on and mandoc's linter must both
# have nothing to say about it.
set -u
page=${1:?usage: lint_man.sh PAGE}
status=0
out=$(groff -man -ww -z "$page" 2>&1) || status=1
[ -z "$out" ] || { echo "groff: $out"; status=1; }
out=$(mandoc -T lint -W warning "$page" 2>&1) || status=1
[ -z "$out" ] || { echo "mandoc: $out"; status=1; }
[ $status = 0 ] && echo "$page: clean"
exit $status
