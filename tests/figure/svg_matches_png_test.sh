#!/usr/bin/env bash
# The SVG of a figure, rendered one to one, shows the PNG's picture: every
# non-white pixel of either has a pixel of its color within one pixel in
# the other.
# Usage: svg_matches_png_test.sh <marovel-figure> <script>...
set -euo pipefail
figure=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

for script in "$@"; do
    name=$(basename "$script" .fig)
    "$figure" "$script" -o "$work/$name.png" 2>/dev/null
    "$figure" "$script" -o "$work/$name.svg" 2>/dev/null
    rsvg-convert "$work/$name.svg" -o "$work/$name-svg.png"
    convert "$work/$name.png" -depth 8 "$work/$name.ppm"
    convert "$work/$name-svg.png" -background white -flatten -depth 8 "$work/$name-svg.ppm"
    if python3 - "$name" "$work/$name.ppm" "$work/$name-svg.ppm" <<'PYTHON'
import sys

def read_ppm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:  # P6, width, height, maximum, each after blanks
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]
    return width, height, [tuple(pixels[i:i + 3]) for i in range(0, width * height * 3, 3)]

name, png_path, svg_path = sys.argv[1:]
png, svg = read_ppm(png_path), read_ppm(svg_path)
if png[:2] != svg[:2]:
    sys.exit(f"FAIL {name}: the PNG is {png[0]} x {png[1]}, the SVG renders {svg[0]} x {svg[1]}")
width, height = png[:2]
white = (255, 255, 255)

def unmatched(one, other):
    for y in range(height):
        for x in range(width):
            color = one[y * width + x]
            if color == white:
                continue
            near = (other[j * width + i]
                    for j in range(max(y - 1, 0), min(y + 2, height))
                    for i in range(max(x - 1, 0), min(x + 2, width)))
            if color not in near:
                yield x, y, color

failed = False
for label, one, other in (("PNG", png[2], svg[2]), ("SVG", svg[2], png[2])):
    misses = list(unmatched(one, other))
    if misses:
        failed = True
        print(f"FAIL {name}: {len(misses)} pixels of the {label} have no pixel of their color "
              f"within one pixel in the other, first {misses[:5]}")
if not failed:
    print(f"{name}: the SVG matches the PNG")
sys.exit(1 if failed else 0)
PYTHON
    then :; else failures=$((failures + 1)); fi
done
[ "$failures" -eq 0 ]
