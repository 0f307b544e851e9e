#!/usr/bin/env bash
# The commands that only look, end to end: preview, index and report, and check, preview, index
# and report without a pattern data setting.
set -u
cli=$1
examples=$2
work=$(mktemp -d)
export TECRIS2QUILLO_PROGRAM_FOLDER=$work
export TECRIS2QUILLO_SYSDIR=$work/no-setting
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/script_checks.sh"
well_formed() { xmllint --noout "$1"; }
count_of() {  # count_of FILE XPATH: how many nodes of the SVG or KML the expression finds
  xmllint --xpath "count($2)" "$1"
}
# The log without the line that names where it was read from.
without_source() { grep -v '^<text class="title" x="151"' "$1"; }

cp -r "$examples/patdat" "$work/patdat"
cp -r "$examples/borings" "$work/src"
sample=12345678.003

# preview: a source file before converting, and the boring folder after.
check "preview --help" status_is 0 "$cli" preview --help
check "preview --help prints its usage" grep -q "^使い方: tecris2quillo preview" "$work/stdout"
check "preview of a source file" status_is 0 "$cli" preview --pattern-folder "$work/patdat" "$work/src/$sample" -o "$work/before.svg"
check "the SVG is well-formed XML" well_formed "$work/before.svg"
check "every layer has its soil name" test "$(count_of "$work/before.svg" '//*[@class="soil-name"]')" -eq 3
check "preview to stdout" status_is 0 "$cli" preview --pattern-folder "$work/patdat" "$work/src/$sample"
check "stdout holds the same SVG" cmp -s "$work/stdout" "$work/before.svg"
check "preview writes nothing else" test "$(ls "$work")" = "$(printf '%s\n' before.svg patdat src stderr stdout)"
check "convert the sample" status_is 0 "$cli" convert --yes --pattern-folder "$work/patdat" "$work/src" "$work/out" "$sample"
check "preview of the source after converting" status_is 0 "$cli" preview --pattern-folder "$work/patdat" "$work/src/$sample" -o "$work/after.svg"
check "preview of the boring folder" status_is 0 "$cli" preview "$work/out/12345678003" -o "$work/folder.svg"
check "the boring folder's log is the source's log" cmp -s <(without_source "$work/folder.svg") <(without_source "$work/after.svg")
check "preview of a folder that holds no boring" status_is 2 "$cli" preview "$work/src"
check "a folder that holds no boring is named" grep -q "ボーリングフォルダではありません" "$work/stderr"
check "preview of nothing there" status_is 2 "$cli" preview "$work/nowhere"
check "preview of two" status_is 2 "$cli" preview "$work/src/$sample" "$work/src/12345678.001"
printf '"A","1234567800",""\r\n' >"$work/refused.001"
check "preview of a file that cannot be converted" status_is 3 "$cli" preview --pattern-folder "$work/patdat" "$work/refused.001"
printf '"A","12345678005",""\r\n"C","","","5"\r\n' >"$work/12345678.005"
check "preview of a file whose conversion stops" status_is 4 "$cli" preview --pattern-folder "$work/patdat" "$work/12345678.005"
check "the stop is said with its line" grep -q "^$work/12345678.005:2: エラー:" "$work/stderr"
check "an output that cannot be written" status_is 4 "$cli" preview "$work/out/12345678003" -o "$work/nowhere/x.svg"

# Without a setting nothing needs the tables: one note says what is left out.
check "check without a setting" status_is 0 "$cli" check "$work/src" "$sample"
check "one note says what is left out" test "$(grep -c "注意: パターンデータフォルダの設定がない" "$work/stderr")" -eq 1
check "no soil name is to be learned" test "$(grep -c soil-name-learned "$work/stdout")" -eq 0
check "preview without a setting" status_is 0 "$cli" preview "$work/src/$sample" -o "$work/bare.svg"
check "the soil names stay without their codes" test "$(count_of "$work/bare.svg" '//*[@class="soil-name"]')" -eq 3
check "no pattern code is drawn" test "$(count_of "$work/bare.svg" '//*[@class="soil-code"]')" -eq 0
check "a named folder that is missing still stops" status_is 4 "$cli" check --pattern-folder "$work/none" "$work/src"

# index: the source folder read as check reads it, or the boring folders of a destination.
check "index as GeoJSON on stdout" status_is 0 "$cli" index "$work/src"
check "GeoJSON names its type" grep -q '"type": "FeatureCollection"' "$work/stdout"
check "GeoJSON gives decimal degrees, longitude first" grep -q '139.752167' "$work/stdout"
check "index as KML" status_is 0 "$cli" index --pattern-folder "$work/patdat" "$work/src" -o "$work/index.kml"
check "KML is well-formed XML" well_formed "$work/index.kml"
check "KML places the borings with a position" test "$(count_of "$work/index.kml" '//*[local-name()="Placemark"]')" -ge 2
check "index as CSV" status_is 0 "$cli" index "$work/src" -o "$work/index.csv"
check "CSV begins with a byte order mark" test "$(head -c 3 "$work/index.csv" | od -An -tx1 | tr -d ' ')" = "efbbbf"
check "CSV has a line for every boring and its heading" test "$(wc -l <"$work/index.csv")" -eq "$(($(ls "$work/src" | wc -l) + 1))"
check "index of a destination folder" status_is 0 "$cli" index "$work/out" -o "$work/out.geojson"
check "a destination's index names its borings" grep -q '"identifier": "12345678003"' "$work/out.geojson"
check "index with an unknown extension" status_is 2 "$cli" index "$work/src" -o "$work/index.txt"
mkdir -p "$work/empty"
check "index of a folder with no boring" status_is 1 "$cli" index "$work/empty"

# report: one HTML file and nothing else.
check "report without -o" status_is 2 "$cli" report "$work/src"
check "report" status_is 0 "$cli" report "$work/src" -o "$work/report.html"
check "the report holds a log per boring" test "$(grep -c '<section class="boring-section"' "$work/report.html")" -eq "$(ls "$work/src" | wc -l)"
check "the report loads nothing from outside" test "$(grep -cE '(src|href)="(https?:|//|[^#"])' "$work/report.html")" -eq 0
check "the report says what is left out without a setting" grep -q "パターンコード、表に追加される土質名" "$work/report.html"

report
