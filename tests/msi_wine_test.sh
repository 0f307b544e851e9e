#!/usr/bin/env bash
# The MSI package under Wine's msiexec, as an administrator deploys it: a silent installation for
# every user with the pattern data folder, the installed files, shortcuts, entry in Programs and
# Features and setting for every user, a conversion by the installed program with that setting
# alone, an upgrade in place by a later version, and the silent uninstallation.
# usage: msi_wine_test.sh MSI LATER_MSI EXAMPLES_FOLDER
set -u
msi=$(realpath "$1")
later=$(realpath "$2")
examples=$(cd "$3" && pwd)
work=$(mktemp -d)
# A machine of its own: what an installation for every user registers belongs to the whole prefix.
export WINEPREFIX=$work/wine WINEDLLOVERRIDES=winemenubuilder.exe=d
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT

source "$(dirname "$0")/wine_checks.sh"
wineboot --init >/dev/null 2>&1
drive_c=$WINEPREFIX/drive_c
program=$drive_c/Program\ Files/tecris2quillo
machine_setting=$drive_c/ProgramData/tecris2quillo/PatdatV5.ini
start_menu() {  # the program's Start-menu folder: Windows puts it in every user's menu, Wine in the installing user's
  find "$drive_c/ProgramData" "$drive_c/users" -path "*/Start Menu/Programs/tecris2quillo" -type d 2>/dev/null | head -n 1
}
installed_versions() {  # the versions that Programs and Features lists under the package's name
  wine reg export 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' "$(winpath "$work/uninstall.reg")" /y \
    >/dev/null 2>&1
  iconv -f UTF-16 -t UTF-8 "$work/uninstall.reg" | tr -d '\r' |
    awk -F'"' '/^\[/ { name = "" } $2 == "DisplayName" { name = $4 }
               $2 == "DisplayVersion" && name == "TECRIS -> Quillo 変換プログラム" { print $4 }' | xargs
}
version=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p')
later_version=$(msiinfo export "$later" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p')

mkdir -p "$drive_c/データ/現場A" "$drive_c/Quillo/PATDAT"
cp "$examples"/borings/* "$drive_c/データ/現場A/"
cp "$examples"/patdat/* "$drive_c/Quillo/PATDAT/"

fails() { ! status_is 0 "$@" 2>/dev/null; }  # Windows says 1603, Wine another code
check "a pattern folder that does not exist fails the installation" \
  fails wine msiexec /i "$(winpath "$msi")" /qn 'PATDAT=C:\Quillo\なし\'
check "nothing installed then" test ! -e "$program" -a ! -e "$machine_setting"
check "nothing listed then" test -z "$(installed_versions)"

check "silent installation for every user" status_is 0 wine msiexec /i "$(winpath "$msi")" /qn 'PATDAT=C:\Quillo\PATDAT\'
for file in tecris2quillo.exe tecris2quillo-gui.exe README.txt examples/borings/12345678.001 examples/patdat/KISHITU.TXT; do
  check "installed $file" test -f "$program/$file"
done
menu=$(start_menu)
check "Start-menu shortcuts" test -f "$menu/TECRIS to Quillo 変換プログラム.lnk" -a -f "$menu/README.lnk"
check "listed in Programs and Features" test "$(installed_versions)" = "$version"
check "setting for every user names the pattern folder" cmp -s "$machine_setting" \
  <(printf '[PATDAT]\r\nC:\\Quillo\\PATDAT\\\r\n')
check "a user without a setting converts" status_is 0 wine "$program/tecris2quillo.exe" convert --yes \
  'C:\データ\現場A' 'C:\データ\出力'
check "its outputs are the reference bytes" same_as_fixtures "$drive_c/データ/出力"

cp "$machine_setting" "$work/setting"
check "silent upgrade by a later version" status_is 0 wine msiexec /i "$(winpath "$later")" /qn
check "the later version alone is listed" test "$(installed_versions)" = "$later_version"
check "an earlier version does not replace it" fails wine msiexec /i "$(winpath "$msi")" /qn
check "the later version still listed" test "$(installed_versions)" = "$later_version"
check "programs in place after the upgrade" test -f "$program/tecris2quillo.exe" -a -f "$program/tecris2quillo-gui.exe"
check "shortcuts in place after the upgrade" test -f "$menu/TECRIS to Quillo 変換プログラム.lnk"
check "setting kept by the upgrade" cmp -s "$work/setting" "$machine_setting"

check "silent uninstallation" status_is 0 wine msiexec /x "$(winpath "$later")" /qn
for file in tecris2quillo.exe tecris2quillo-gui.exe README.txt examples; do
  check "$file removed" test ! -e "$program/$file"
done
check "shortcuts removed" test ! -e "$menu"
check "no longer listed" test -z "$(installed_versions)"
check "setting for every user kept" cmp -s "$work/setting" "$machine_setting"
check "the user's outputs kept" same_as_fixtures "$drive_c/データ/出力"

report
