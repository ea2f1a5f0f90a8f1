#!/usr/bin/env bash
# The README's examples of exchanging, statements and the check, run as written
# from a checkout's root (build/ beside data/), on a data disk made in data/ by
# an import: each must succeed, and not one may need the Data Drive's directory.
set -u
BUILD=$(cd "${1:?usage: readme_examples_test.sh BUILD_DIR}" && pwd)
SRC=$(cd "$(dirname "$0")/../.." && pwd)
ROOT=$(mktemp -d)
trap 'rm -rf "$ROOT"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

ln -s "$BUILD" "$ROOT/build"
mkdir "$ROOT/data" "$ROOT/elsewhere"
cd "$ROOT" || exit 1
printf 'name,street_address,city_state_zip,federal_id\r\n%s\r\n%s\r\n%s\r\n' \
  'ACME WIDGETS,1 MAIN ST,"SPRINGFIELD, IL 62701",12-3456789' \
  'BETA CO,2 ELM ST,"PEORIA, IL 61602",98-7654321' \
  'GAMMA INC,3 OAK ST,"URBANA, IL 61801",36-1234567' >employers.csv
printf '%s\r\n%s\r\n%s\r\n' \
  'employer_name,employer_federal_id,first_name,last_name,street_address,city_state_zip,id_number,wages_tips_other,social_security_wages,social_security_tax_withheld,federal_tax_withheld' \
  'ACME WIDGETS,12-3456789,JOHN,SMITH,4 PINE ST,"SPRINGFIELD, IL 62701",123-45-6789,32000.00,32000.00,2448.00,3000.00' \
  'BETA CO,98-7654321,ANN,JONES,5 ASH ST,"PEORIA, IL 61602",321-54-9876,20000.00,20000.00,1530.00,2000.00' >w2.csv
build/formgen --import employers.csv --new-disk --data data >/dev/null || fail "the disk cannot be made"
build/formgen --import w2.csv --data data >/dev/null || fail "the recipients cannot be imported"
rm employers.csv w2.csv

# Every Data Drive elsewhere: an example that forgot --data finds no disk there.
export FORMSMITH_DRIVE_A="$ROOT/elsewhere" FORMSMITH_DRIVE_B="$ROOT/elsewhere" \
  FORMSMITH_DRIVE_C="$ROOT/elsewhere" FORMSMITH_DRIVE_D="$ROOT/elsewhere"

# The examples: the indented command lines, placeholders (FILE, DIR, ...) aside.
ran=0
while IFS= read -r line; do
  command=${line#    }
  command=${command%%  #*}
  case $command in *FILE* | *DIR* | *...*) continue ;; esac
  bash -c "$command" >out.txt 2>err.txt || fail "'$command' exits $?: $(cat err.txt)"
  grep -q "DOS error" out.txt err.txt && fail "'$command' speaks of DOS errors: $(cat err.txt)"
  ran=$((ran + 1))
done < <(grep -E '^    build/formgen ' "$SRC/README.md")
[ "$ran" -ge 9 ] || fail "only $ran examples found in the README"

[ -s csv/employers.csv ] && [ -s csv/recipients-W-2.csv ] || fail "the export wrote no files"
for pdf in statements.pdf acme.pdf w2.pdf; do
  [ "$(head -c 5 "$pdf")" = "%PDF-" ] || fail "$pdf is not a PDF"
done
head -1 check.csv | grep -q '^severity,employer' || fail "check.csv: $(head -1 check.csv)"
[ -z "$(ls -A elsewhere)" ] || fail "an example used the Data Drive: $(ls -A elsewhere)"
echo "ok: $ran examples"
