#!/usr/bin/env bash
# Ctrl+C (SIGINT) of convert on a large batch: the run stops after the boring in hand, every
# boring left is whole and as a complete run writes it, the summary says how many were converted,
# and the exit status is 130. The interrupt is sent once the first boring folder is in place, not
# after a time, so that most of the batch is still to come however fast the machine is.
# usage: cli_interrupt_test.sh CLI EXAMPLES_FOLDER
set -u
cli=$1
examples=$2
work=$(mktemp -d)
export TECRIS2QUILLO_PROGRAM_FOLDER=$work
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/script_checks.sh"

borings=3000
"$(dirname "$0")"/make_example_copies.sh "$examples/borings" "$work/src" "$borings"
cp -r "$examples/patdat" "$work/patdat-full"
cp -r "$examples/patdat" "$work/patdat"
check "reference run" status_is 0 "$cli" convert --yes --pattern-folder "$work/patdat-full" "$work/src" "$work/full"

mkdir "$work/out"
"$cli" convert --pattern-folder "$work/patdat" "$work/src" "$work/out" >"$work/stdout" 2>"$work/stderr" </dev/null &
run=$!
seen=0
for _ in $(seq 6000); do
  seen=$(find "$work/out" -mindepth 1 -maxdepth 1 -name '[0-9]*' 2>/dev/null | wc -l)
  [ "$seen" -ge 1 ] && break
  kill -0 "$run" 2>/dev/null || break
  sleep 0.05
done
kill -INT "$run"
wait "$run"
status=$?

converted=$(sed -n "s/^変換を中止しました（\([0-9]*\) \/ $borings 本）。\$/\1/p" "$work/stdout")
echo "interrupted after $seen boring folders were seen; $(cat "$work/stdout")" >&2
check "exit status 130" test "$status" -eq 130
check "stopped midway" test "${converted:-0}" -ge 1 -a "${converted:-$borings}" -lt "$borings"
check "the summary counts the borings converted" grep -q "^tecris2quillo: ボーリング ${converted:-x} 本を変換し" "$work/stderr"
check "exactly those borings are there" test "$(find "$work/out" -mindepth 1 -maxdepth 1 | wc -l)" = "${converted:-x}"
whole() {  # every boring left is its reference's files, byte for byte, and nothing else
  local folder
  for folder in "$work/out"/*; do
    diff -r "$folder" "$work/full/${folder##*/}" >/dev/null || { echo "not whole: ${folder##*/}" >&2; return 1; }
  done
}
check "each boring left is whole" whole
check "no temporary file is left" test -z "$(find "$work/out" "$work/patdat" -name '.*')"

report
