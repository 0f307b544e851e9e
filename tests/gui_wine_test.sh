#!/usr/bin/env bash
# The Win32 window under Wine on a virtual X display: it starts, shows its caption, converts the
# examples through the form logic's test hook with the reference bytes and leaves its picture taken
# during the run; typed into as a user does, it converts the same; through a long run it answers
# the window system every time, stops on 中止 with whole borings, and its next start shows the
# folders it remembers; folders and files dropped on it open on the side they are dropped on.
# Every wait is for a state of the window (a caption, a box, the window gone), looked at by
# window_probe.exe from another process, save two pauses of the typed run where the window shows
# no state to wait for.
# usage: gui_wine_test.sh WINDOW_EXE EXAMPLES_FOLDER PICTURE.png PROBE_EXE CLI_EXE
set -u
exe=$(realpath "$1")
examples=$(cd "$2" && pwd)
picture=$3
probe_exe=$(realpath "$4")
cli_exe=$(realpath "$5")
work=$(mktemp -d)
drive_c=${WINEPREFIX:-$HOME/.wine}/drive_c
site=tecris2quillo-試験  # C:\tecris2quillo-試験, a folder of Wine's drive C:, as a user's folders look
trap 'rm -rf "$work" "${drive_c:?}/$site"' EXIT

source "$(dirname "$0")/wine_checks.sh"
report_has() {  # report_has LINE [REPORT]
  grep -qxF "$1" "${2:-$work/report.txt}" || { cat "${2:-$work/report.txt}" >&2; return 1; }
}
is_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; }

# The caption bar's buttons are drawn with Wine's Marlett (Debian fonts-wine), which a prefix
# made before that package came does not have.
[ -f /usr/share/wine/fonts/marlett.ttf ] && cp -n /usr/share/wine/fonts/marlett.ttf "$drive_c/windows/Fonts/" 2>/dev/null
# Wine draws the caption bar in its own font, which has no Japanese: it borrows from a CJK font,
# as Windows links fonts for missing characters.
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma /t REG_MULTI_SZ \
  /d 'NotoSansCJK-Regular.ttc,Noto Sans CJK JP' /f >/dev/null 2>&1

# A session: the window started as a user starts it, in FOLDER, in Wine's own desktop on a virtual
# X display, and the steps of a script run beside it with the probe and xdotool.
cat >"$work/session.sh" <<'SESSION'
exe=$1 probe=$2 steps=$3
shift 3
wine explorer /desktop=tecris2quillo,800x600 "$exe" >/dev/null 2>&1 &
program=$!
probe() { wine "$probe" tecris2quillo "$@" 2>/dev/null; }
fail() { echo "$1" >&2; kill "$program" 2>/dev/null; exit 1; }
probe wait-ready || fail "the window did not start"
source "$steps"
probe wait-gone || fail "the window did not end"
wait "$program"
SESSION
session() {  # session FOLDER STEPS ARGUMENTS...: the steps see the arguments as $1...
  local folder=$1
  shift
  (cd "$folder" && timeout 600 xvfb-run -a -s "-screen 0 1024x768x24" \
    bash "$work/session.sh" "$exe" "$probe_exe" "$@")
}

# The user's keys: the destination typed into its box, every file selected with Shift, Enter on
# the file list (which starts nothing), Enter on 「実  行」, Enter on the create-folder question
# (Yes) once it is shown, and Alt+F4 once the run has ended and given the window back (「中  止」
# reads 「実  行」 again), which closes the window.
cat >"$work/typed.sh" <<'STEPS'
keys() { xdotool key --delay 150 "$@"; }
# Keys typed before the window has taken its first focus are lost, and no state of the window
# shows that focus from outside; a busy machine needs the longer pause.
sleep 8
keys Tab Home shift+End
xdotool type --delay 50 "$1"
probe wait-text Text1 "$1" || fail "the destination box did not get the destination"
keys Tab Tab Tab Home shift+End Return
# Enter on the file list changes nothing to wait for.
sleep 3
keys Tab Tab Tab Return
probe wait-box || fail "no create-folder question"
keys Return
probe wait-text Label3 "変換が正常に終了しました。" || fail "the run did not end"
probe wait-text Command1 "実  行" || fail "the run did not give the window back"
keys alt+F4
STEPS

# A long run, stopped on 中止 midway, then the window closed as its close box does.
cat >"$work/long.sh" <<'STEPS'
probe watch-run "$1" "$2" "$3" || fail "the long run was not watched"
probe close
STEPS

# Folders and files dropped from Explorer on each side, then on the message frame, which is
# neither side: what each side shows after each drop.
cat >"$work/drops.sh" <<'STEPS'
site=$1 seen=$2
probe drop List1 "$site\\現場A" || fail "the folder was not dropped"
probe wait-text Text2 "$site\\現場A\\" || fail "the folder dropped on the source side did not open"
probe files >"$seen.folder"
probe drop Text2 "$site\\現場A\\12345678.003" "$site\\現場A\\12345678.001" || fail "the files were not dropped"
probe files >"$seen.files"
probe drop Dir1 "$site\\パターン" || fail "the folder was not dropped"
probe wait-text Text1 "$site\\パターン" || fail "the folder dropped on the destination side did not open"
probe drop Label3 "$site" || fail "the folder was not dropped"
{ probe text Text2; echo; probe text Text1; echo; } >"$seen.frame"
probe close
STEPS

# The folders shown at the next start.
cat >"$work/restart.sh" <<'STEPS'
probe text Text2 >"$1"
echo >>"$1"
probe text Text1 >>"$1"
probe close
STEPS

window() {  # window ARGUMENTS...: the test hook; the program's report lands in $work/report.txt
  rm -f "$work/report.txt"
  (cd "$drive_c/$site" && timeout 600 xvfb-run -a -s "-screen 0 1024x768x24" \
    wine explorer /desktop=tecris2quillo,800x600 "$exe" --test-execute "$@" "$(winpath "$work/report.txt")" \
    "$(winpath "$work/window.png")" >/dev/null 2>&1)
  [ -f "$work/report.txt" ]
}

mkdir "$work/sys"
export TECRIS2QUILLO_SYSDIR TECRIS2QUILLO_PROGRAM_FOLDER
TECRIS2QUILLO_SYSDIR=$(winpath "$work/sys")
TECRIS2QUILLO_PROGRAM_FOLDER=$(winpath "$work")

mkdir -p "$drive_c/$site/現場A" "$drive_c/$site/パターン"
cp "$examples"/borings/* "$drive_c/$site/現場A/"
check "starts without a setting" window "C:\\$site\\現場A" "C:\\$site\\出力"
check "says the setting is missing" grep -q "^message= PATDAT の設定がありません\." "$work/report.txt"
check "converts nothing without a setting" test ! -e "$drive_c/$site/出力"

cp -r "$examples"/patdat/* "$drive_c/$site/パターン/"
printf '[PATDAT]\r\nC:\\%s\\パターン\\\r\n' "$site" | iconv -f UTF-8 -t CP932 >"$work/sys/PatdatV5.ini"
check "window runs" window "C:\\$site\\現場A" "C:\\$site\\出力"
check "caption" report_has "caption=TECRIS -> Quillo 変換プログラム"
check "asks before creating the destination" report_has "message=フォルダがありません。新規作成しますか？"
check "shows the progress during the run" report_has "progress=1 / 4 本  12345678.002"
check "end message" report_has "status=変換が正常に終了しました。"
check "the clean examples open no list of findings" test "$(grep -c "^findings=" "$work/report.txt")" -eq 0
check "outputs are the reference bytes" same_as_fixtures "$drive_c/$site/出力"
check "picture of the window" is_png "$work/window.png"
cp "$work/window.png" "$picture" 2>/dev/null

# The preview: a double-click on a file of the list opens its log, converted in memory; its pages
# turn with Page Down and Page Up, and 「画像で保存…」 writes a PNG that reads back with ink on it.
# A file whose conversion stops shows where and why instead.
preview() {  # preview FOLDER FILE: the preview's test hook; its report lands in $work/report.txt
  rm -f "$work/report.txt" "$work/log.png"
  (cd "$drive_c/$site" && timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" \
    wine explorer /desktop=tecris2quillo,1000x760 "$exe" --test-preview "$1" "$2" "$(winpath "$work/report.txt")" \
    "$(winpath "$work/log.png")" "$(winpath "$work/preview.png")" >/dev/null 2>&1)
  [ -f "$work/report.txt" ]
}
inked() {  # inked PNG WIDTH: decoded, as wide as expected, and drawn on (not blank, not all ink)
  local width height share
  read -r width height share < <(python3 "$(dirname "$0")/png_ink.py" "$1") || return 1
  echo "preview PNG: ${width}x$height, inked $share" >&2
  [ "$width" = "$2" ] && [ "$height" -gt "$width" ] && awk -v s="$share" 'BEGIN { exit !(s > 0.01 && s < 0.5) }'
}
check "preview opens" preview "C:\\$site\\現場A" 12345678.002
check "preview of the double-clicked file" report_has "caption=柱状図 12345678002  （C:\\$site\\現場A\\12345678.002）"
check "preview has the log's two pages" report_has "pages=2"
check "Page Down shows the next page" report_has "after-page-down=1"
check "Page Up from a button shows the page before" report_has "after-page-up=0"
check "the picture is saved" report_has "saved=yes"
check "the saved PNG is a picture of the log" inked "$work/log.png" 1654
cp "$work/preview.png" "$(dirname "$picture")/preview-windows.png" 2>/dev/null
mkdir "$drive_c/$site/止まる"
printf '"C","12345678005","","40000"\r\n' >"$drive_c/$site/止まる/12345678.005"
check "a file that stops" preview "C:\\$site\\止まる" 12345678.005
check "a file that stops opens no preview" report_has "previews=0"
check "a file that stops says where and why" grep -q \
  "^message=変換元ファイル「C:\\\\$site\\\\止まる\\\\12345678.005」の 1 行目で変換が止まるため、柱状図を表示できません。" "$work/report.txt"

check "typed run ends with the window" session "$drive_c/$site/現場A" "$work/typed.sh" "$(winpath "$work/keys")"
check "typed run outputs are the reference bytes" same_as_fixtures "$work/keys"

# 3,000 borings: the reference outputs from the command line, then the window. Each starts from
# the example tables and lists the same folder, so both learn the new soil names in one order.
borings=3000
mkdir -p "$drive_c/$site/大量" "$drive_c/$site/パターン2" "$work/patdat-full"
"$(dirname "$0")"/make_example_copies.sh "$examples/borings" "$drive_c/$site/大量" "$borings"
cp "$examples"/patdat/* "$work/patdat-full/"
cp "$examples"/patdat/* "$drive_c/$site/パターン2/"
printf '[PATDAT]\r\nC:\\%s\\パターン2\\\r\n' "$site" | iconv -f UTF-8 -t CP932 >"$work/sys/PatdatV5.ini"
check "reference run" status_is 0 wine "$cli_exe" convert --yes --pattern-folder "$(winpath "$work/patdat-full")" \
  "C:\\$site\\大量" "$(winpath "$work/full")"
# The window starts as a user's first start does: in its folder, remembering nothing yet.
rm -f "$work/sys/window.json"
mkdir "$work/long"
check "long run watched" session "$drive_c/$site/大量" "$work/long.sh" "$(winpath "$work/long")" 1000 \
  "$(winpath "$work/long.txt")"
longest=$(sed -n 's/^longest=//p' "$work/long.txt")
converted=$(sed -n 's/^status=変換を中止しました（\([0-9]*\) \/ 3000 本）。$/\1/p' "$work/long.txt")
echo "long run: $(tr '\n' ' ' <"$work/long.txt")" >&2
# Windows shows a window that has not answered for 5 s as 「応答なし」; a run on the window's
# thread would not answer for the whole run, and its 中止 would come only after the last boring.
check "the window answered every time within 5 s" test "${longest:-99999}" -lt 5000
check "the window was asked throughout" test "$(sed -n 's/^pings=//p' "$work/long.txt")" -ge 3
check "中止 stopped the run midway" test "${converted:-0}" -ge 1000 -a "${converted:-3000}" -lt "$borings"
check "exactly the borings reported stay" test "$(find "$work/long" -mindepth 1 -maxdepth 1 | wc -l)" = "${converted:-x}"
whole() {  # every boring left is its reference's files, byte for byte
  local folder
  for folder in "$work/long"/*; do
    diff -r "$folder" "$work/full/${folder##*/}" >/dev/null || { echo "not whole: ${folder##*/}" >&2; return 1; }
  done
}
check "each boring left is whole" whole
check "restart" session "$drive_c/$site" "$work/restart.sh" "$work/restart.txt"
check "restart shows the remembered source folder" test "$(sed -n 1p "$work/restart.txt")" = "C:\\$site\\大量\\"
check "restart shows the remembered destination" test "$(sed -n 2p "$work/restart.txt")" = "$(winpath "$work/long")"

check "drops" session "$drive_c/$site" "$work/drops.sh" "C:\\$site" "$work/dropped"
check "a folder dropped on the source side lists its files, none selected" \
  test "$(cat "$work/dropped.folder")" = "$(printf '12345678.00%s\n' 1 2 3 4)"
check "files dropped on the source side are selected in their folder" \
  test "$(cat "$work/dropped.files")" = "$(printf '%s\n' '*12345678.001' 12345678.002 '*12345678.003' 12345678.004)"
check "a drop on the message frame changes neither side" \
  test "$(cat "$work/dropped.frame")" = "$(printf 'C:\\%s\\現場A\\\nC:\\%s\\パターン' "$site" "$site")"

report
