#!/usr/bin/env bash
# Every figure script in every vector format, rendered one to one by the
# renderers that print and papers use (scripts/render-figure: SVG by
# rsvg-convert, PDF by pdftoppm, TikZ compiled by pdflatex, then pdftoppm),
# against the raster of the script. The checker says what "matches" means.
# Usage: renderings_match_test.sh <marovel-figure> <rendering_matches_figure> <scripts folder>
set -euo pipefail
figure=$1
check=$2
scripts=$3
render=$(dirname "$0")/../../scripts/render-figure
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

for script in "$scripts"/*.fig; do
    name=$(basename "$script" .fig)
    "$figure" "$script" -o "$work/$name.svg" 2>/dev/null
    "$figure" "$script" -o "$work/$name.pdf" 2>/dev/null
    "$figure" "$script" -o "$work/$name.tikz" --width 631bp 2>/dev/null # one to one
    for format in svg pdf tikz; do
        if "$render" "$work/$name.$format" "$work/$name-$format.png"; then
            "$check" "$script" "$work/$name-$format.png" || failures=$((failures + 1))
        else
            echo "FAIL $name.$format did not render"
            failures=$((failures + 1))
        fi
    done
done
[ "$failures" -eq 0 ]
