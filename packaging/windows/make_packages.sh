#!/bin/sh
# make_packages.sh ROOT BUILD: the Windows packages from the programs of the
# cross build BUILD (build-windows/): the portable zip
# BUILD/pendravik-VERSION-windows.zip (the three programs, the licence and
# a short read-me in one folder) and the per-user installer
# BUILD/pendravik.msi (pendravik.wxs, by wixl). The programs are stripped
# of their symbols on the way. Prints both paths.
set -eu
root=$1
build=$2
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "package: no project version in $build/CMakeCache.txt" >&2; exit 1; }
stage="$build/package/PENDRAVIK"
rm -rf "$build/package"
mkdir -p "$stage"
for program in pendravik pendravik-table pendravik-replay; do
    x86_64-w64-mingw32-strip -o "$stage/$program.exe" "$build/app/$program.exe"
done
# Text files with Windows' line ends, for Notepad.
sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"
sed "s/@VERSION@/$version/; s/\$/\r/" "$root/packaging/windows/README.txt" >"$stage/README.txt"

zip="$build/pendravik-$version-windows.zip"
rm -f "$zip"
(cd "$build/package" && zip -q -9 -X -r "$zip" PENDRAVIK)

msi="$build/pendravik.msi"
sed "s/@VERSION@/$version/" "$root/packaging/windows/pendravik.wxs" >"$build/package/pendravik.wxs"
# wixl warns that it ignores InstallPrivileges, which Windows reads as written.
(cd "$stage" && wixl -a x64 -o "$msi" "$build/package/pendravik.wxs" 2>"$build/package/wixl.log") ||
    { cat "$build/package/wixl.log" >&2; exit 1; }
echo "$zip"
echo "$msi"
