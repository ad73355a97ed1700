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
    OUT=$(tr -d '\0' <"$work/out") # a figure on standard output is compared as a file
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
    "--size WxH" "--scale K" "--width LENGTH" "--format EXT" "-o, --output OUTPUT" "  --  " \
    "  .png " "  .svg " "  .pdf " "  .tikz " "  .gif " "pause SECONDS" "--fps N" "--hold SECONDS" \
    "--loop N" "frames.txt" "move X Y" "down X Y" "up X Y" "text TEXT" "size W H"; do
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
run "$scripts/curve_drag.fig" -o "$work/figure.bmp"
[ "$STATUS" -eq 2 ] || fail "figure.bmp: status $STATUS, expected 2"
grep -qF "marovel-figure: the output must end in one of .png, .svg, .pdf, .tikz or .gif, or be a frame pattern such as f-%04d.png, not \"$work/figure.bmp\"" \
    <<<"$ERR" || fail "figure.bmp: \"$ERR\""

# A command line it cannot follow: status 2 and one line that says why.
for arguments in "--size 0x5" "--size 12" "$scripts/curve_drag.fig -o x.bmp" "$scripts/curve_drag.fig" \
    "--bogus" "--scale 0" "--scale 9" "--scale 2x" "--width 12" "--width 5mm" "--width 6m" \
    "--width 12furlongs" "--width -12cm"; do
    # shellcheck disable=SC2086 # the arguments are words
    run $arguments
    [ "$STATUS" -eq 2 ] || fail "\"$arguments\": status $STATUS, expected 2"
    [[ $ERR == "marovel-figure: "*" (marovel-figure --help shows the usage)" && $ERR != *$'\n'* ]] ||
        fail "\"$arguments\": \"$ERR\""
done
# Options as other commands take them, each once: every line of the table
# is refused with status 2 and its message, and leaves the folder as it was.
table=$work/table
mkdir "$table"
curve=$scripts/curve_drag.fig
printf 'the figure before\n' >"$table/out.png"
usage=" (marovel-figure --help shows the usage)"
cases=(
    "$curve -o $table/out.png -o $table/b.png|--output is given more than once"
    "$curve --output=$table/out.png -o $table/out.png|--output is given more than once"
    "$curve -o $table/out.png --size 10x10 --size=20x20|--size is given more than once"
    "$curve -o $table/out.png --scale 2 --scale=2|--scale is given more than once"
    "$curve -o $table/out.png --width 8cm --width 9cm|--width is given more than once"
    "$curve -o $table/out.png --format png --format=png|--format is given more than once"
    "$curve -o $table/out.png --size 8193x10|--size takes at most 8192x8192, the raster's limit, not \"8193x10\""
    "$curve -o $table/out.png --size=10x100000|--size takes at most 8192x8192, the raster's limit, not \"10x100000\""
    "$curve -o $table/out.png --size 99999999999x1|--size takes at most 8192x8192, the raster's limit, not \"99999999999x1\""
    "$curve -o $table/out.png --size 0x5|--size takes WxH, two whole numbers from 1, not \"0x5\""
    "$curve -o -|-o - writes to standard output, which needs --format with one of png, svg, pdf, tikz"
    "$curve -o $table/out.png --format bmp|--format takes one of png, svg, pdf, tikz, not \"bmp\""
    "$curve -o $table/out.png --format svg|--format svg does not match the output's extension: \"$table/out.png\""
    "$curve -o $table/out.bmp|the output must end in one of .png, .svg, .pdf, .tikz or .gif, or be a frame pattern such as f-%04d.png, not \"$table/out.bmp\", or --format must name its format"
    "$curve -o - --format GIF|--format takes no gif: an animation is written as it plays, to a file whose name ends in .gif"
    "$curve -o $table/out.gif --format png|--format is for a still figure, not the animation \"$table/out.gif\""
    "$curve -o $table/f-%d.png --format=png|--format is for a still figure, not the animation \"$table/f-%d.png\""
    "$curve -o $table/out.gif --fps 0|--fps takes a whole number from 1 to 100, not \"0\""
    "$curve -o $table/out.gif --fps=101|--fps takes a whole number from 1 to 100, not \"101\""
    "$curve -o $table/out.gif --fps 2.5|--fps takes a whole number from 1 to 100, not \"2.5\""
    "$curve -o $table/out.gif --fps 10 --fps=10|--fps is given more than once"
    "$curve -o $table/out.gif --hold -1|--hold takes SECONDS from 0 to 60, not \"-1\""
    "$curve -o $table/out.gif --hold=60.5|--hold takes SECONDS from 0 to 60, not \"60.5\""
    "$curve -o $table/out.gif --hold nan|--hold takes SECONDS from 0 to 60, not \"nan\""
    "$curve -o $table/out.gif --hold 2s|--hold takes SECONDS from 0 to 60, not \"2s\""
    "$curve -o $table/out.gif --hold 1 --hold 1|--hold is given more than once"
    "$curve -o $table/out.gif --loop 0|--loop takes a whole number from 1 to 65536, not \"0\""
    "$curve -o $table/out.gif --loop=65537|--loop takes a whole number from 1 to 65536, not \"65537\""
    "$curve -o $table/out.gif --loop 1 --loop=2|--loop is given more than once"
    "$curve -o $table/out.png --fps 10|--fps times an animation, a .gif or a frame pattern, not \"$table/out.png\""
    "$curve -o $table/out.png --loop 1|--loop times an animation, a .gif or a frame pattern, not \"$table/out.png\""
    "$curve -o $table/out.svg --scale 2|--scale is for a .png figure, not \"$table/out.svg\""
    "$curve -o $table/out.gif --scale 2|--scale is for a .png figure, not \"$table/out.gif\""
    "$curve -o - --format pdf --width 8cm|--width is for a .tikz figure, not \"-\""
    "$curve -o $table/f-%d.png --width 8cm|--width is for a .tikz figure, not \"$table/f-%d.png\""
    "$curve -o $table/f.png%|the frame pattern \"$table/f.png%\" has \"%\", which numbers nothing: one %d, or %0Nd with N from 1 to 10, numbers the frames, as in frames/f-%04d.png; %% is a percent sign"
    "$curve -o $table/f-%d-%d.png|the frame pattern \"$table/f-%d-%d.png\" has more than one number: one %d, or %0Nd with N from 1 to 10, numbers the frames, as in frames/f-%04d.png; %% is a percent sign"
    "$curve --output=|--output needs a file name, or - for standard output"
    "$curve -o|-o needs a value"
    "$curve $curve -o $table/out.png|one script only, not also \"$curve\""
    "-o $table/out.png --|a script and -o OUTPUT are needed"
    "$curve -o $table/out.png --bogus=1|unknown option \"--bogus=1\""
)
for case in "${cases[@]}"; do
    # shellcheck disable=SC2086 # the arguments are words
    run ${case%%|*}
    expect 2 "marovel-figure: ${case#*|}$usage" "\"${case%%|*}\""
    [ "$(ls "$table")" = out.png ] && [ "$(cat "$table/out.png")" = "the figure before" ] ||
        fail "\"${case%%|*}\" changed the folder"
done

# What they allow: --name=VALUE, --, a script named -, an output named -,
# --format for a name with no format's extension, --size up to the limit.
run "$curve" -o "$table/ref.svg"
expect 0 "" "the reference SVG"
run "$curve" -o "$table/ref.png" --size 200x100 --scale 2
expect 0 "" "the reference PNG"
cp "$curve" "$table/-dash.fig"
same_as() { # reference, file, what
    cmp -s "$1" "$2" || fail "$3: not the same figure as $(basename "$1")"
}
run --output="$table/eq.svg" "$curve"
expect 0 "" "--output=FILE before the script"
same_as "$table/ref.svg" "$table/eq.svg" "--output=FILE"
run -o "$table/dash.svg" -- "$table/-dash.fig"
expect 0 "" "-- before a script named -dash.fig"
same_as "$table/ref.svg" "$table/dash.svg" "--"
run "$curve" -o - --format svg
expect 0 "" "-o - --format svg"
same_as "$table/ref.svg" "$work/out" "-o -"
run "$curve" --format=SVG -o "$table/no-extension"
expect 0 "" "--format=SVG for a name with no format's extension"
same_as "$table/ref.svg" "$table/no-extension" "--format"
run "$curve" --format svg -o "$table/agrees.SVG"
expect 0 "" "--format that agrees with the extension"
run_with "$figure" - -o "$table/stdin.svg" <"$curve"
expect 0 "" "a script on standard input"
same_as "$table/ref.svg" "$table/stdin.svg" "a script named -"
run_with "$figure" - -o - --format png --size=200x100 --scale=2 <"$curve"
expect 0 "" "standard input to standard output"
same_as "$table/ref.png" "$work/out" "--size=WxH --scale=K to standard output"
run "$curve" -o "$table/widest.png" --size 8192x1
expect 0 "" "--size at the limit"
[ "$(identify -format '%w %h' "$table/widest.png")" = "8192 1" ] || fail "--size 8192x1"

# A failed write to standard output is no success, the help's included.
run_with bash -c '"$0" "$1" -o - --format png >/dev/full' "$figure" "$curve"
expect 1 "marovel-figure: cannot write standard output: No space left on device" "-o - to a full disk"
run_with bash -c '"$0" "$1" -o - --format svg >&-' "$figure" "$curve"
expect 1 "marovel-figure: cannot write standard output: Bad file descriptor" "-o - when it is closed"
run_with bash -c '"$0" --help >/dev/full' "$figure"
expect 1 "marovel-figure: cannot write standard output: No space left on device" "--help to a full disk"

# A script has a size limit, found at once for a file and while reading
# for a device or a pipe that never ends.
limit="a script may hold at most 256 MB"
truncate -s 300M "$table/huge.fig"
for script in /dev/zero "$table/huge.fig"; do
    run "$script" -o "$table/z.png"
    expect 1 "marovel-figure: cannot read $script: $limit" "$script as the script"
done
run_with "$figure" - -o "$table/z.png" </dev/zero
expect 1 "marovel-figure: cannot read standard input: $limit" "/dev/zero on standard input"
[ ! -e "$table/z.png" ] || fail "a script over the limit wrote a figure"

# The script as its own output, under any name: refused before anything is
# played, the script left as it was.
cp "$curve" "$table/x.svg"
ln -s x.svg "$table/link.svg"
ln "$table/x.svg" "$table/hard.svg"
for output in "$table/x.svg" "$table/./x.svg" "$table/link.svg" "$table/hard.svg"; do
    run "$table/x.svg" -o "$output"
    expect 2 "marovel-figure: the output $output is the script itself, which it would replace" "$output"
done
run_with "$figure" - -o "$table/x.svg" <"$table/x.svg"
expect 2 "marovel-figure: the output $table/x.svg is the script itself, which it would replace" \
    "the output as standard input"
run_with bash -c '"$0" "$1" -o - --format svg >>"$1"' "$figure" "$table/x.svg"
expect 2 "marovel-figure: the output standard output is the script itself, which it would replace" \
    "the script as standard output"
same_as "$curve" "$table/x.svg" "the script refused as its own output"
run /dev/null -o /dev/null --format svg
expect 0 "" "a device as both script and output"

# Text as editors save it: a byte-order mark, line ends of CR LF or a lone
# CR give the figure of the plain script.
run "$curve" -o "$table/plain.png"
{ printf '\xEF\xBB\xBF'; sed 's/$/\r/' "$curve"; } >"$table/bom-crlf.fig"
tr '\n' '\r' <"$curve" >"$table/cr.fig"
for script in bom-crlf cr; do
    run "$table/$script.fig" -o "$table/$script.png"
    expect 0 "" "$script"
    same_as "$table/plain.png" "$table/$script.png" "$script"
done

# Bytes no script holds, and lines too long to echo: the message is one
# short line that shows them.
long=$(head -c 10000000 /dev/zero | tr '\0' a)
printf 'press %s\n' "$long" >"$table/long.fig"
printf 'click 1 2\nclick\0 3 4\n' >"$table/nul.fig"
printf 'click 1 2\r\nclik\x01\t1 2\r\n' >"$table/control.fig"
printf 'click 1 2\rclick 1\r' >"$table/cr-bad.fig"
cases=(
    "long.fig|1: no button has the caption \"$(head -c 60 <<<"$long")…\""
    "nul.fig|2: contains a NUL byte"
    "control.fig|2: unknown action \"clik\\x01\""
    "cr-bad.fig|2: click takes X Y, not 1 argument"
)
for case in "${cases[@]}"; do
    run "$table/${case%%|*}" -o "$table/bad.png"
    expect 2 "$table/${case%%|*}:${case#*|}" "${case%%|*}"
done
[ ! -e "$table/bad.png" ] || fail "a malformed script wrote a figure"

# The whole script is checked before any of it is played: a malformed last
# line after a drag that would take hours is reported at once.
endless="points 100,300 200,100 400,100 500,300
press Draw Bézier curve
drag 200 100 260 190 2147483647"
printf '%s\nclick 1\n' "$endless" >"$table/late.fig"
run_with timeout 60 "$figure" "$table/late.fig" -o "$table/out.png"
expect 2 "$table/late.fig:4: click takes X Y, not 1 argument" "a malformed last line"
[ "$(cat "$table/out.png")" = "the figure before" ] || fail "the malformed last line changed the output"

# Under a memory limit, from the drawing area that cannot be had to a
# figure that cannot be made: every run either writes the figure or fails
# with status 1, one line and the old output intact. (AddressSanitizer
# reserves more address space than any such limit.)
if ! grep -q __asan_init "$figure"; then
    outcome() { # the memory limit in kB; sets STATUS and ERR
        printf 'the figure before\n' >"$table/out.svg"
        run_with bash -c 'ulimit -v "$0"; exec "$1" "$2" -o "$3" --size 4096x4096' \
            "$1" "$figure" "$scripts/long_drag.fig" "$table/out.svg"
    }
    low=20000 high=400000 # fails, succeeds
    while [ $((high - low)) -gt 1000 ]; do
        middle=$(((low + high) / 2))
        outcome "$middle"
        if [ "$STATUS" -eq 0 ]; then high=$middle; else low=$middle; fi
    done
    for limit_kb in $(seq $((high - 3000)) 250 "$high"); do
        outcome "$limit_kb"
        if [ "$STATUS" -eq 0 ]; then
            [ -z "$ERR" ] && grep -q '^<svg' "$table/out.svg" || fail "ulimit -v $limit_kb: \"$ERR\""
        else
            [ "$STATUS" -eq 1 ] && [[ $ERR == "marovel-figure: "* && $ERR != *$'\n'* ]] ||
                fail "ulimit -v $limit_kb: status $STATUS, \"$ERR\""
            [ "$(cat "$table/out.svg")" = "the figure before" ] || fail "ulimit -v $limit_kb: the output changed"
        fi
    done
fi

# Progress: a long run on a terminal shows the line and the drag's move,
# and clears it at the end; Ctrl+C there stops it with nothing written.
terminal() { run_with python3 "$(dirname "$0")/../support/in_terminal.py" "$work/terminal" "$@"; }
printf '%s\n' "$endless" >"$table/endless.fig"
moves=300000
for _ in 1 2 3 4; do # until a machine of any speed takes over a second
    sed "s/2147483647/$moves/" "$table/endless.fig" >"$table/slow.fig"
    terminal -- "$figure" "$table/slow.fig" -o "$table/slow.png"
    grep -qF "line 3 of 3, move " "$work/terminal" && break
    moves=$((moves * 4))
done
[ "$OUT" = "exit 0" ] || fail "a slow script on a terminal: $OUT"
grep -qaF $'\rmarovel-figure: line 3 of 3, move ' "$work/terminal" ||
    fail "no progress line on the terminal: $(cat -v "$work/terminal" | head -c 300)"
[ "$(tail -c 4 "$work/terminal")" = $'\r\e[K' ] || fail "the progress line is not cleared at the end"
terminal --interrupt-after "move " -- "$figure" "$table/endless.fig" -o "$table/out.png"
[ "$OUT" = "signal 2" ] || fail "Ctrl+C: $OUT"
[[ $(cat "$work/terminal") == *$'\r\e[Kmarovel-figure: interrupted, nothing written\r' ]] ||
    fail "Ctrl+C: $(cat -v "$work/terminal" | tail -c 200)"
[ "$(cat "$table/out.png")" = "the figure before" ] || fail "Ctrl+C changed the output"

# Off a terminal nothing shows; SIGTERM stops the run as Ctrl+C does, and
# SIGINT, ignored when the command starts (as nohup does), stays ignored.
(trap '' INT && exec "$figure" "$table/endless.fig" -o "$table/out.png" 2>"$work/err") &
pid=$!
sleep 1.5
kill -INT "$pid"
sleep 0.2
kill -0 "$pid" 2>/dev/null || fail "an ignored SIGINT stopped the run"
kill -TERM "$pid"
STATUS=0
wait "$pid" || STATUS=$?
ERR=$(cat "$work/err")
expect 143 "marovel-figure: terminated, nothing written" "SIGTERM off a terminal"
[ "$(cat "$table/out.png")" = "the figure before" ] || fail "SIGTERM changed the output"
[ "$(find "$work" -name '.marovel-*' | wc -l)" -eq 0 ] || fail "a temporary file was left"
# Animations: a .gif, or PNG frames named by a pattern with frames.txt
# beside them. Each event that changes the drawing is a frame of 1/fps
# seconds, a pause holds the frame showing, the last is held --hold more;
# a still figure ignores the pause.
anim=$work/animation
mkdir "$anim"
printf '%s\npause 0.5\n' "$(cat "$curve")" >"$anim/curve-paused.fig"
run "$anim/curve-paused.fig" -o "$anim/paused.png"
expect 0 "" "a pause in a still figure"
same_as "$table/plain.png" "$anim/paused.png" "a pause in a still figure"
printf 'points 100,300 200,100\npause 0.5\npress Clear all\npress Clear all\n' >"$anim/short.fig"
run "$anim/short.fig" -o "$anim/short.GIF" --fps 10 --hold=1
expect 0 "" "a GIF"
[ "$(identify -format '%T ' "$anim/short.GIF")" = "10 10 60 120 " ] ||
    fail "the GIF's delays: $(identify -format '%T ' "$anim/short.GIF")"
grep -qaF NETSCAPE2.0 "$anim/short.GIF" || fail "a GIF that loops forever has no NETSCAPE2.0 extension"
run "$anim/short.fig" -o "$anim/once.gif" --loop 1
expect 0 "" "--loop 1"
! grep -qaF NETSCAPE2.0 "$anim/once.gif" || fail "a GIF that plays once repeats"
printf 'an older frame\n' >"$anim/f-09.png"
run "$anim/short.fig" -o "$anim/f-%02d.png" --fps=10 --hold 1
expect 0 "" "numbered frames"
[ "$(cd "$anim" && echo f-*.png)" = "f-01.png f-02.png f-03.png f-04.png f-09.png" ] ||
    fail "the frames: $(cd "$anim" && echo f-*.png)"
[ "$(cat "$anim/f-09.png")" = "an older frame" ] || fail "an older frame past the last changed"
expected_list="ffconcat version 1.0
file 'f-01.png'
duration 0.1
file 'f-02.png'
duration 0.1
file 'f-03.png'
duration 0.6
file 'f-04.png'
duration 1.2
file 'f-04.png'"
[ "$(cat "$anim/frames.txt")" = "$expected_list" ] || fail "frames.txt: $(cat "$anim/frames.txt")"
run "$anim/short.fig" -o "$anim/last.png"
[ "$(compare -metric AE "$anim/last.png" "$anim/f-04.png" null: 2>&1)" = 0 ] ||
    fail "the last frame is not the still figure"
# A recorded session resizes the drawing area: a still figure takes the
# last size; an animation keeps its first and stops, writing nothing.
printf 'size 200 150\ndown 50 50\nup 50 50\nsize 120 90\n' >"$anim/resized.fig"
run "$anim/resized.fig" -o "$anim/resized.png"
expect 0 "" "a resized drawing area"
[ "$(identify -format '%w %h' "$anim/resized.png")" = "120 90" ] ||
    fail "the resized figure is $(identify -format '%w %h' "$anim/resized.png")"
run "$anim/resized.fig" -o "$anim/resized.gif" --size 200x150
expect 1 "marovel-figure: an animation keeps the size of its drawing area, 200 x 150 at line 4 of $anim/resized.fig, nothing written" \
    "an animation resized"
[ ! -e "$anim/resized.gif" ] || fail "a resized animation left a GIF"
# What cannot be written, or must not be: nothing left, what was there kept.
run "$anim/short.fig" -o "$anim/none/f-%d.png"
expect 1 "marovel-figure: cannot write $anim/none/: No such file or directory" "a missing frames' folder"
run "$anim/short.fig" -o "$anim/none/x.gif"
expect 1 "marovel-figure: cannot write $anim/none/x.gif: No such file or directory" "a missing GIF's folder"
printf 'click 1 2\nclik 3 4\n' >"$anim/bad.fig"
cp "$anim/short.GIF" "$anim/kept.gif"
run "$anim/bad.fig" -o "$anim/kept.gif"
expect 2 "$anim/bad.fig:2: unknown action \"clik\"" "a malformed script to a GIF"
same_as "$anim/short.GIF" "$anim/kept.gif" "a malformed script to a GIF"
run "$anim/bad.fig" -o "$anim/g-%d.png"
expect 2 "$anim/bad.fig:2: unknown action \"clik\"" "a malformed script to frames"
cp "$anim/short.fig" "$anim/frames.txt"
cp "$anim/short.fig" "$anim/self.gif"
for output in "$anim/f-%d.png" "$anim/self.gif"; do
    script=$anim/frames.txt
    [ "$output" = "$anim/self.gif" ] && script=$anim/self.gif
    run "$script" -o "$output"
    expect 2 "marovel-figure: the output $output is the script itself, which it would replace" "$output"
done
same_as "$anim/short.fig" "$anim/frames.txt" "the list refused as the script"
# A signal while the animation plays: it ends the run by the signal with
# the message of a still figure's play, the older files whole and nothing
# of the new ones left.
for output in "$anim/kept.gif" "$anim/f-%02d.png"; do
    ("$figure" "$table/endless.fig" -o "$output" 2>"$work/err") &
    pid=$!
    sleep 1.5
    kill -TERM "$pid"
    STATUS=0
    wait "$pid" || STATUS=$?
    [ "$STATUS" -eq 143 ] || fail "SIGTERM to $output: status $STATUS ($(cat "$work/err"))"
    [ "$(cat "$work/err")" = "marovel-figure: terminated, nothing written" ] ||
        fail "SIGTERM to $output: \"$(cat "$work/err")\""
done
same_as "$anim/short.GIF" "$anim/kept.gif" "SIGTERM while a GIF plays"
[ "$(cat "$anim/f-09.png")" = "an older frame" ] || fail "SIGTERM while frames play changed them"
[ "$(cd "$anim" && echo f-*.png)" = "f-01.png f-02.png f-03.png f-04.png f-09.png" ] ||
    fail "SIGTERM while frames play: $(cd "$anim" && echo f-*.png)"
# On a terminal, the animation's run shows its progress as a figure's does,
# and Ctrl+C stops it with the older GIF whole.
terminal --interrupt-after "move " -- "$figure" "$table/endless.fig" -o "$anim/kept.gif"
[ "$OUT" = "signal 2" ] || fail "Ctrl+C while a GIF plays: $OUT"
[[ $(cat "$work/terminal") == *$'\r\e[Kmarovel-figure: interrupted, nothing written\r' ]] ||
    fail "Ctrl+C while a GIF plays: $(cat -v "$work/terminal" | tail -c 200)"
grep -qaF $'\rmarovel-figure: line 3 of 3, move ' "$work/terminal" ||
    fail "no progress line while a GIF plays: $(cat -v "$work/terminal" | head -c 300)"
same_as "$anim/short.GIF" "$anim/kept.gif" "Ctrl+C while a GIF plays"
[ "$(find "$work" -name '.marovel-*' | wc -l)" -eq 0 ] || fail "an animation left a temporary file"

echo "marovel-figure: help, statuses, messages and untouched files as expected"
