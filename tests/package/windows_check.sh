#!/bin/sh
# windows_check.sh ZIP MSI NATIVE_TABLE WINE_RUN: the Windows packages under
# wine, in a fresh wine prefix beside the MSI. The zip holds exactly the
# three programs, the licence and the read-me in one folder, and its table
# tool prints the native one's bytes. The MSI installs silently for the
# user (msiexec /i /qn, status 0) into LocalAppData\Programs\PENDRAVIK,
# with a Start-menu entry and an uninstall entry; the installed table tool
# prints the native one's bytes; msiexec /x /qn removes it all, leaving no
# file, folder, entry or registry value of it.
set -u
zip=$1
msi=$2
native_table=$3
wine_run=$4
fail() {
    echo "FAIL: $*"
    exit 1
}
work="$(dirname "$msi")/package-check"
rm -rf "$work"
mkdir -p "$work"
prefix="$work/wine"
wine() { "$wine_run" "$prefix" "$@"; }
"$native_table" >"$work/native.csv" || fail "the native table tool failed"

# The portable zip.
listed=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
[ "$listed" = "PENDRAVIK/ PENDRAVIK/LICENSE.txt PENDRAVIK/README.txt PENDRAVIK/pendravik-replay.exe PENDRAVIK/pendravik-table.exe PENDRAVIK/pendravik.exe " ] ||
    fail "the zip holds: $listed"
(cd "$work" && unzip -q "$zip") || fail "the zip does not unpack"
wine "$work/PENDRAVIK/pendravik-table.exe" >"$work/zip.csv" || fail "the zip's table tool failed"
cmp "$work/native.csv" "$work/zip.csv" || fail "the zip's table tool prints another table"
echo "the zip: three programs, licence and read-me; its table the native one's"

# The installer.
wine msiexec /i "$msi" /qn || fail "msiexec /i ended with status $?"
user=$(find "$prefix/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
installed="$user/AppData/Local/Programs/PENDRAVIK"
shortcut="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/PENDRAVIK.lnk"
for file in pendravik.exe pendravik-table.exe pendravik-replay.exe LICENSE.txt README.txt; do
    [ -f "$installed/$file" ] || fail "not installed: $file"
done
[ -f "$shortcut" ] || fail "no Start-menu entry"
# Windows keeps a per-user product's uninstall entry in the user's registry;
# wine keeps every one in the machine's, so both are asked.
uninstall_entry() {
    for root in HKCU HKLM; do
        wine reg query "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s 2>/dev/null |
            grep -q 'DisplayName.*PENDRAVIK' && return 0
    done
    return 1
}
uninstall_entry || fail "no uninstall entry"
wine reg query 'HKCU\Software\Microsoft\Installer\Products' /s 2>/dev/null | grep -q 'ProductName.*PENDRAVIK' ||
    fail "not installed for the user (no product in the user's registry)"
wine "$installed/pendravik-table.exe" >"$work/installed.csv" || fail "the installed table tool failed"
cmp "$work/native.csv" "$work/installed.csv" || fail "the installed table tool prints another table"
echo "the MSI: installed for the user, a Start-menu and an uninstall entry; its table the native one's"

wine msiexec /x "$msi" /qn || fail "msiexec /x ended with status $?"
[ ! -e "$installed" ] || fail "left after uninstalling: $(find "$installed" | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is left"
! uninstall_entry || fail "the uninstall entry is left"
! wine reg query 'HKCU\Software\PENDRAVIK' >/dev/null 2>&1 || fail "its registry key is left"
! wine reg query 'HKCU\Software\Microsoft\Installer\Products' /s 2>/dev/null | grep -q 'ProductName.*PENDRAVIK' ||
    fail "the product is left in the user's registry"
echo "uninstalled: nothing left"
WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
rm -rf "$work"
