#!/usr/bin/env bash
# Every figure script in every vector format, rendered one to one by the
# renderers that print and papers use, against the raster of the script:
# SVG by rsvg-convert, PDF by pdftoppm, TikZ compiled by pdflatex and
# rendered by pdftoppm. The checker says what "matches" means.
# Usage: renderings_match_test.sh <marovel-figure> <rendering_matches_figure> <script>...
set -euo pipefail
figure=$1
check=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A page of exactly the drawing area, one PostScript point (a pixel at 72
# dpi) a pixel, holding the TikZ picture and nothing else.
cat >"$work/page.tex" <<'TEX'
\documentclass{article}
\usepackage[paperwidth=631bp,paperheight=435bp,margin=0pt]{geometry}
\usepackage{tikz}
\pagestyle{empty}
\setlength{\parindent}{0pt}
\begin{document}
\input{figure.tikz}
\end{document}
TEX

for script in "$@"; do
    name=$(basename "$script" .fig)
    "$figure" "$script" -o "$work/$name.svg" 2>/dev/null
    "$figure" "$script" -o "$work/$name.pdf" 2>/dev/null
    "$figure" "$script" -o "$work/figure.tikz" --width 631bp 2>/dev/null
    rsvg-convert "$work/$name.svg" -o "$work/$name-svg.png"
    pdftoppm -r 72 -png -singlefile "$work/$name.pdf" "$work/$name-pdf"
    if ! (cd "$work" && pdflatex -interaction=batchmode -halt-on-error page.tex >/dev/null); then
        echo "FAIL $name: pdflatex could not compile the TikZ picture:"
        grep -A3 '^!' "$work/page.log" || true
        failures=$((failures + 1))
    else
        pdftoppm -r 72 -png -singlefile "$work/page.pdf" "$work/$name-tikz"
    fi
    for rendering in "$work/$name"-{svg,pdf,tikz}.png; do
        [ -f "$rendering" ] || continue
        "$check" "$script" "$rendering" || failures=$((failures + 1))
    done
done
[ "$failures" -eq 0 ]
