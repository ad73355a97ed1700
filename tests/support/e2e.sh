# Shared helpers of the end-to-end tests: start the real program under its
# own Xvfb, drive it with xdotool, read pixels off a screenshot.
# Sourced by the tests; the program's path is their first argument.
set -euo pipefail

E2E_WORK=$(mktemp -d)
E2E_PIDS=()

e2e_cleanup() {
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb on a free display, then the program; waits for its window and
# sets WIN_X, WIN_Y to the top-left corner of its client area on the screen.
start_app() {
    local program=$1
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$E2E_WORK/display" 2>/dev/null &
    E2E_PIDS+=($!)
    for _ in $(seq 100); do [ -s "$E2E_WORK/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(cat "$E2E_WORK/display")"
    export XDG_RUNTIME_DIR="$E2E_WORK"
    "$program" >"$E2E_WORK/program.log" 2>&1 &
    E2E_PIDS+=($!)
    local window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^Marovel$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "the window \"Marovel\" did not appear"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    WIN_X=$X
    WIN_Y=$Y
    WIN_WIDTH=$WIDTH
    WIN_HEIGHT=$HEIGHT
    sleep 0.3
}

# Mouse actions at client coordinates of the window.
pointer_to() { xdotool mousemove $((WIN_X + $1)) $((WIN_Y + $2)); sleep 0.05; }
press() { pointer_to "$1" "$2"; xdotool mousedown "${3:-1}"; sleep 0.1; }
release() { pointer_to "$1" "$2"; xdotool mouseup "${3:-1}"; sleep 0.1; }
click() { press "$1" "$2" "${3:-1}"; release "$1" "$2" "${3:-1}"; }

# Takes a screenshot of the whole screen into $E2E_WORK/$1.png.
screenshot() { sleep 0.3; import -window root "$E2E_WORK/$1.png"; }

# The colour of client pixel (x, y) in screenshot $1, as "r,g,b".
pixel() {
    convert "$E2E_WORK/$1.png" -crop "1x1+$((WIN_X + $2))+$((WIN_Y + $3))" -depth 8 txt:- |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n 1
}

expect_pixel() {
    local shot=$1 x=$2 y=$3 want=$4 got
    got=$(pixel "$shot" "$x" "$y")
    [ "$got" = "$want" ] || fail "pixel ($x, $y) of $shot is $got, expected $want"
}

# How many pixels of colour $4 ("r,g,b") the client rectangle x, y, w, h of
# screenshot $1 holds: $2 = "x,y", $3 = "w,h".
count_colour() {
    local shot=$1 at=$2 size=$3 colour=$4
    convert "$E2E_WORK/$shot.png" -crop "${size/,/x}+$((WIN_X + ${at%,*}))+$((WIN_Y + ${at#*,}))" \
        -depth 8 txt:- | grep -c "($colour)" || true
}

BLACK=0,0,0
WHITE=255,255,255
RED=255,0,0
BLUE=0,0,255
AQUA=0,255,255
