#!/usr/bin/env bash
# marovel-figure as a user runs it: its help, its messages and exit
# statuses, and what it leaves on disk when it fails.
# Usage: figure_command_test.sh <marovel-figure> <scripts folder>
set -euo pipefail
figure=$1
scripts=$2
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the command; sets STATUS, OUT and ERR.
run() {
    STATUS=0
    "$figure" "$@" >"$work/out" 2>"$work/err" || STATUS=$?
    OUT=$(cat "$work/out")
    ERR=$(cat "$work/err")
}

expect() { # status, standard error, what
    [ "$STATUS" -eq "$1" ] || fail "$3: status $STATUS, expected $1 (stderr: $ERR)"
    [ "$ERR" = "$2" ] || fail "$3: stderr \"$ERR\", expected \"$2\""
}

run --help
expect 0 "" "--help"
for line in "click X Y" "drag X0 Y0 X1 Y1 [STEPS]" "press CAPTION" "field TEXT" "points X,Y X,Y" \
    "--size WxH"; do
    grep -qF -- "$line" <<<"$OUT" || fail "--help does not show \"$line\""
done

# A good figure: status 0, a PNG of the drawing area's size.
run "$scripts/curve_drag.fig" -o "$work/curve.png"
expect 0 "" "a good script"
[ "$(identify -format '%w %h' "$work/curve.png")" = "631 435" ] || fail "the PNG is not 631 x 435"
run "$scripts/curve_drag.fig" -o "$work/small.svg" --size 200x100
expect 0 "" "--size"
grep -q 'width="200" height="100"' "$work/small.svg" || fail "the SVG is not 200 x 100"

# An arithmetic error is reported with its line; the script goes on.
run "$scripts/error.fig" -o "$work/error.png"
expect 0 "line 7: Invalid floating point operation." "an arithmetic error"
[ "$(convert "$work/error.png" -crop 1x1+299+298 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')" = "#FF0000" ] ||
    fail "the point placed after the error is not red"

# A malformed line: FILE:N, status 2, and the output that was there untouched.
cases=(
    "click 1 2\nclik 3 4|2: unknown action \"clik\""
    "# one\n\npress Convex Hull|3: no button has the caption \"Convex Hull\""
    "drag 1 2 3 4 5 6|1: drag takes X0 Y0 X1 Y1 [STEPS], not 6 arguments"
    "points 1,2 3,4.5|1: \"4.5\" is not an integer"
    "click 1 4294967296|1: \"4294967296\" lies outside the 32-bit range"
)
for case in "${cases[@]}"; do
    printf "${case%%|*}\n" >"$work/bad.fig"
    printf 'the figure before\n' >"$work/kept.png"
    run "$work/bad.fig" -o "$work/kept.png"
    expect 2 "$work/bad.fig:${case#*|}" "malformed \"${case%%|*}\""
    [ "$(cat "$work/kept.png")" = "the figure before" ] || fail "a malformed script changed the output"
done

# Files that cannot be read or written: status 1, the file and the reason;
# nothing left behind.
run "$work/missing.fig" -o "$work/x.png"
expect 1 "marovel-figure: cannot read $work/missing.fig: No such file or directory" "a missing script"
mkdir "$work/figure.png"
run "$scripts/curve_drag.fig" -o "$work/figure.png"
expect 1 "marovel-figure: cannot write $work/figure.png: Is a directory" "a directory as output"
run "$scripts/curve_drag.fig" -o "$work/none/figure.svg"
expect 1 "marovel-figure: cannot write $work/none/figure.svg: No such file or directory" "a missing folder"
[ "$(find "$work" -name '*.png.*' -o -name '*.svg.*' | wc -l)" -eq 0 ] || fail "a temporary file was left"

# A command line it cannot follow: status 2 with the usage.
for arguments in "--size 0x5" "--size 12" "$scripts/curve_drag.fig -o x.gif" "$scripts/curve_drag.fig" \
    "--bogus"; do
    # shellcheck disable=SC2086 # the arguments are words
    run $arguments
    [ "$STATUS" -eq 2 ] || fail "\"$arguments\": status $STATUS, expected 2"
    grep -q '^Usage: marovel-figure' <<<"$ERR" || fail "\"$arguments\": no usage"
done
echo "marovel-figure: help, statuses, messages and untouched files as expected"
