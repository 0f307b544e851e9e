#!/usr/bin/env bash
# The report page in headless Chromium: no console error, the findings table sorts and filters,
# its counts are those of check --json; a screenshot of it is left for the documents.
set -u
cli=$1
examples=$2
chromium=$3
screenshot=$4
work=$(mktemp -d)
export TECRIS2QUILLO_PROGRAM_FOLDER=$work
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/script_checks.sh"
browse() {  # browse URL: the page's DOM after its scripts ran, Chromium's log in $work/console
  timeout 120 "$chromium" --headless --no-sandbox --disable-gpu --allow-file-access-from-files \
    --user-data-dir="$work/profile" --enable-logging=stderr --v=0 --virtual-time-budget=10000 \
    --dump-dom "$1" 2>"$work/console"
}
said() { grep -qx "$1" "$work/dom"; }
# How many findings of a severity check --json gives.
json_count() { grep -c "\"severity\": \"$1\"" "$work/check.json"; }

mkdir -p "$work/src"
cp "$examples"/borings/* "$examples"/damaged/* "$work/src/"
check "report of the examples and the damaged file" status_is 0 "$cli" report --pattern-folder "$examples/patdat" "$work/src" -o "$work/report.html"
"$cli" check --json --pattern-folder "$examples/patdat" "$work/src" >"$work/check.json"
harness=$(cd "$(dirname "$0")" && pwd)/report_harness.html
browse "file://$harness?file://$work/report.html" | sed -n '/<pre id="result">/,/<\/pre>/p' |
  sed 's/<[^>]*>//g' >"$work/dom"
cat "$work/dom"
check "the harness ran to its end" said "done"
check "no console message from the report" test "$(grep -c 'CONSOLE' "$work/console")" -eq 0
check "errors as check --json counts them" said "count errors $(json_count error)"
check "warnings as check --json counts them" said "count warnings $(json_count warning)"
check "information as check --json counts it" said "count infos $(json_count info)"
check "one row per finding" said "rows $(($(json_count error) + $(json_count warning) + $(json_count info)))"
check "the table sorts by line" said "line ascending true"
check "and back" said "line descending true"
check "the table sorts by severity" said "severity ascending true"
check "the filter hides the information" grep -q "^info hidden true shown $(($(json_count error) + $(json_count warning))) rows" "$work/dom"
check "a log per converted boring" said "logs $(ls "$work/src" | wc -l)"

timeout 120 "$chromium" --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir="$work/profile" \
  --window-size=1200,1500 --screenshot="$screenshot" "file://$work/report.html" 2>/dev/null
check "a screenshot of the report" test -s "$screenshot"

report
