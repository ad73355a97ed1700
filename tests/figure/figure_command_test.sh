#!/usr/bin/env bash
# marovel-figure as a user runs it: its help, every format, its messages and
# exit statuses, and what it leaves on disk when it fails.
# Usage: figure_command_test.sh <marovel-figure> <scripts folder>
set -euo pipefail
figure=$1
scripts=$2
work=$(mktemp -d)
chmod 777 "$work" # for the user that the failed writes run as
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the command line given; sets STATUS, OUT and ERR.
run_with() {
    STATUS=0
    "$@" >"$work/out" 2>"$work/err" || STATUS=$?
    OUT=$(cat "$work/out")
    ERR=$(cat "$work/err")
}
run() { run_with "$figure" "$@"; }

expect() { # status, standard error, what
    [ "$STATUS" -eq "$1" ] || fail "$3: status $STATUS, expected $1 (stderr: $ERR)"
    [ "$ERR" = "$2" ] || fail "$3: stderr \"$ERR\", expected \"$2\""
}

# As run, by a user that a folder's permissions bind: root passes them by,
# so root runs it as nobody.
run_as_user() {
    if [ "$(id -u)" -eq 0 ]; then
        run_with setpriv --reuid=65534 --regid=65534 --clear-groups "$figure" "$@"
    else
        run "$@"
    fi
}

run --help
expect 0 "" "--help"
for line in "click X Y" "drag X0 Y0 X1 Y1 [STEPS]" "press CAPTION" "field TEXT" "points X,Y X,Y" \
    "--size WxH" "--scale K" "--width LENGTH" "  .png " "  .svg " "  .pdf " "  .tikz "; do
    grep -qF -- "$line" <<<"$OUT" || fail "--help does not show \"$line\""
done

# A good figure: status 0, each format at the drawing area's size, its
# extension in any case.
run "$scripts/curve_drag.fig" -o "$work/curve.png"
expect 0 "" "a good script"
[ "$(identify -format '%w %h' "$work/curve.png")" = "631 435" ] || fail "the PNG is not 631 x 435"
run "$scripts/curve_drag.fig" -o "$work/small.svg" --size 200x100
expect 0 "" "--size"
grep -q 'width="200" height="100" viewBox="0 0 200 100"' "$work/small.svg" ||
    fail "the SVG is not 200 x 100"
run "$scripts/curve_drag.fig" -o "$work/curve.PDF"
expect 0 "" "a PDF"
[ "$(pdfinfo "$work/curve.PDF" | sed -n 's/^Page size: *//p')" = "631 x 435 pts" ] ||
    fail "the PDF is not 631 x 435 points"
run "$scripts/curve_drag.fig" -o "$work/curve.tikz" --size 200x100 --width 80mm
expect 0 "" "a TikZ picture"
grep -qF '\begin{tikzpicture}[x=0.4000000000mm, y=0.4000000000mm, line width=0.4000000000mm,' \
    "$work/curve.tikz" || fail "--width 80mm does not give 200 pixels 0.4 mm each"
grep -qF '\useasboundingbox (0,0) rectangle (200,100);' "$work/curve.tikz" ||
    fail "the TikZ picture's bounding box is not the drawing area"

# --scale: each pixel of the PNG as a block of K x K.
run "$scripts/curve_drag.fig" -o "$work/slide.Png" --scale 3
expect 0 "" "--scale 3"
[ "$(identify -format '%w %h' "$work/slide.Png")" = "1893 1305" ] || fail "--scale 3 is not 1893 x 1305"
convert "$work/curve.png" -sample 300% "$work/blocks.png"
[ "$(compare -metric AE "$work/blocks.png" "$work/slide.Png" null: 2>&1)" = 0 ] ||
    fail "--scale 3 is not the raster with each pixel as a 3 x 3 block"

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
# what was there is left as it was, and nothing is left behind.
run "$work/missing.fig" -o "$work/x.png"
expect 1 "marovel-figure: cannot read $work/missing.fig: No such file or directory" "a missing script"
mkdir "$work/figure.png" "$work/read-only"
printf 'the figure before\n' >"$work/read-only/figure.pdf"
chmod 555 "$work/read-only"
ln -s /dev/full "$work/full.tikz" # a disk with no room left
# The script where that user can read it, wherever the tree lies.
cp "$scripts/curve_drag.fig" "$work/readable.fig"
chmod 644 "$work/readable.fig"
cases=(
    "figure.png|Is a directory"
    "none/figure.svg|No such file or directory"
    "read-only/figure.pdf|Permission denied"
    "full.tikz|No space left on device"
)
for case in "${cases[@]}"; do
    output=$work/${case%%|*}
    run_as_user "$work/readable.fig" -o "$output"
    expect 1 "marovel-figure: cannot write $output: ${case#*|}" "${case%%|*}"
done
[ -d "$work/figure.png" ] || fail "the directory is gone"
[ "$(cat "$work/read-only/figure.pdf")" = "the figure before" ] || fail "the read-only folder's file changed"
[ "$(readlink "$work/full.tikz")" = /dev/full ] || fail "the link to the full disk changed"
[ "$(find "$work" -name '.marovel-*' | wc -l)" -eq 0 ] || fail "a temporary file was left"
rm "$work/readable.fig"

# An extension the table does not have: refused with the ones it has.
run "$scripts/curve_drag.fig" -o "$work/figure.gif"
[ "$STATUS" -eq 2 ] || fail "figure.gif: status $STATUS, expected 2"
grep -qF "marovel-figure: the output must end in one of .png, .svg, .pdf, .tikz, not \"$work/figure.gif\"" \
    <<<"$ERR" || fail "figure.gif: \"$ERR\""

# A command line it cannot follow: status 2 with the usage.
for arguments in "--size 0x5" "--size 12" "$scripts/curve_drag.fig -o x.gif" "$scripts/curve_drag.fig" \
    "--bogus" "--scale 0" "--scale 9" "--scale 2x" "--width 12" "--width 5mm" "--width 6m" \
    "--width 12furlongs" "--width -12cm"; do
    # shellcheck disable=SC2086 # the arguments are words
    run $arguments
    [ "$STATUS" -eq 2 ] || fail "\"$arguments\": status $STATUS, expected 2"
    grep -q '^Usage: marovel-figure' <<<"$ERR" || fail "\"$arguments\": no usage"
done
echo "marovel-figure: help, statuses, messages and untouched files as expected"
