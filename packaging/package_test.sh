#!/usr/bin/env bash
# Builds the Debian package of a build directory into a scratch directory,
# unpacks it there and checks what it installs and what it depends on.
# Usage: package_test.sh <build directory> <scratch directory> <application id>
set -euo pipefail

build=$1
scratch=$2
id=$3

passed=0
failed=0
check() { # description, command...
    local description=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $description"
    fi
}

rm -rf "$scratch"
mkdir -p "$scratch"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "0 passed, 1 failed"
    exit 1
fi
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || {
    echo "expected one package, found: ${debs[*]}"
    echo "0 passed, 1 failed"
    exit 1
}
deb=${debs[0]}
root=$scratch/root
dpkg-deb -x "$deb" "$root"

binary=$root/usr/bin/marovel
desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
check "executable program" test -x "$binary"
check "executable marovel-figure" test -x "$root/usr/bin/marovel-figure"
check "manual page of marovel-figure" \
    bash -c 'gzip -dc "$1" | grep -q "^\.TH MAROVEL-FIGURE 1"' - "$root/usr/share/man/man1/marovel-figure.1.gz"
check "desktop entry" test -f "$desktop"
check "scalable icon" test -f "$root/usr/share/icons/hicolor/scalable/apps/$id.svg"
for size in 16 32 48 256; do
    check "${size} px icon" test -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
check "metainfo" test -f "$metainfo"
desktop_key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
check "desktop entry starts the installed program" test -x "$root/usr/bin/$(desktop_key Exec)"
check "desktop entry names the installed icon" \
    test -f "$root/usr/share/icons/hicolor/scalable/apps/$(desktop_key Icon).svg"

# The package that holds a shared library, whichever of the merged /usr
# spellings the package database knows it by.
owner_of() {
    { dpkg-query -S "$1" || dpkg-query -S "/usr$1" || dpkg-query -S "${1#/usr}"; } 2>/dev/null |
        head -n 1 | cut -d: -f1
}

# Every library the program links directly, as this machine resolves it.
linked_packages() {
    local soname path
    for soname in $(objdump -p "$1" | awk '$1 == "NEEDED" { print $2 }'); do
        path=$(ldd "$1" | awk -v soname="$soname" '$1 == soname { print $3 }')
        if [ -z "$path" ]; then
            echo "unresolved:$soname"
        else
            owner_of "$path" || echo "unowned:$soname"
        fi
    done
}

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The names alone, without versions or alternatives' bars.
depended=" $(sed -e 's/([^)]*)//g' -e 's/[,|]/ /g' <<<"$depends" | tr -s ' ') "
depends_on() { [[ $depended == *" $1 "* ]]; }
for package in $({ linked_packages "$binary"; linked_packages "$root/usr/bin/marovel-figure"; } | sort -u) \
    qt6-qpa-plugins; do
    check "Depends names $package" depends_on "$package"
done

if command -v desktop-file-validate >/dev/null; then
    check "desktop-file-validate" desktop-file-validate "$desktop"
else
    echo "desktop-file-validate is not installed: skipped"
fi
if command -v appstreamcli >/dev/null; then
    check "appstreamcli validate" appstreamcli validate --no-net "$metainfo"
    # Finds the desktop entry and icon the metainfo promises, by their id.
    check "appstreamcli validate-tree" appstreamcli validate-tree --no-net "$root"
else
    echo "appstreamcli is not installed: skipped"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
