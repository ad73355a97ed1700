# Shared helpers of the end-to-end tests: start the real program under its
# own Xvfb, drive it with xdotool, read pixels off a screenshot.
# Sourced by the tests; the program's path is their first argument.
set -euo pipefail

E2E_WORK=$(mktemp -d)
E2E_PIDS=()
E2E_TITLE=${E2E_TITLE:-'^Marovel$'} # the main window's title, as xdotool searches it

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
# A program that ends before its window shows is started again, on a new
# server: on a busy machine, where other servers come and go, the program
# now and then cannot connect to a display that Xvfb has just reported.
start_app() {
    local program=$1 window="" attempt
    for attempt in 1 2 3; do
        rm -f "$E2E_WORK/display"
        Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$E2E_WORK/display" 2>/dev/null &
        E2E_PIDS+=($!)
        for _ in $(seq 200); do [ -s "$E2E_WORK/display" ] && break; sleep 0.05; done
        export DISPLAY=":$(cat "$E2E_WORK/display")"
        export XDG_RUNTIME_DIR="$E2E_WORK"
        # Tests may run with the offscreen platform set; the program shows on Xvfb.
        QT_QPA_PLATFORM=xcb "$program" >"$E2E_WORK/program.log" 2>&1 &
        E2E_PIDS+=($!)
        for _ in $(seq 300); do
            window=$(xdotool search --onlyvisible --name "$E2E_TITLE" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
            kill -0 "${E2E_PIDS[-1]}" 2>/dev/null || break
            sleep 0.1
        done
        if [ -n "$window" ] || kill -0 "${E2E_PIDS[-1]}" 2>/dev/null; then break; fi
        echo "start $attempt: the program ended before its window showed:" >&2
        cat "$E2E_WORK/program.log" >&2
        kill "${E2E_PIDS[-2]}" 2>/dev/null || true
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

# The color of client pixel (x, y) in screenshot $1, as "r,g,b".
pixel() {
    convert "$E2E_WORK/$1.png" -crop "1x1+$((WIN_X + $2))+$((WIN_Y + $3))" -depth 8 txt:- |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n 1
}

expect_pixel() {
    local shot=$1 x=$2 y=$3 want=$4 got
    got=$(pixel "$shot" "$x" "$y")
    [ "$got" = "$want" ] || fail "pixel ($x, $y) of $shot is $got, expected $want"
}

# How many pixels of color $4 ("r,g,b") the client rectangle x, y, w, h of
# screenshot $1 holds: $2 = "x,y", $3 = "w,h".
count_color() {
    local shot=$1 at=$2 size=$3 color=$4
    convert "$E2E_WORK/$shot.png" -crop "${size/,/x}+$((WIN_X + ${at%,*}))+$((WIN_Y + ${at#*,}))" \
        -depth 8 txt:- | grep -c "($color)" || true
}

BLACK=0,0,0
WHITE=255,255,255
RED=255,0,0
BLUE=0,0,255
AQUA=0,255,255

# ---------------------------------------------------------------------------
# Error message boxes, a clean exit, the panel's controls.

E2E_SUPPORT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# For a sanitizer build of the program: leaks that the system libraries
# under Qt keep at exit are left out (tests/lsan.supp), everything else is
# reported to the program's log. A plain build ignores these variables.
use_sanitizer_options() {
    export ASAN_OPTIONS="detect_leaks=1"
    export LSAN_OPTIONS="suppressions=$E2E_SUPPORT/../lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1"
}

# start_app, then APP_PID (the program) and MAIN_WINDOW (its window).
start_tracked_app() {
    start_app "$1"
    APP_PID=${E2E_PIDS[-1]}
    MAIN_WINDOW=$(xdotool search --onlyvisible --name "$E2E_TITLE" | head -n 1)
}

# As start_tracked_app, with the text of the message boxes selectable from
# the keyboard, so that error_box_text can copy it: a style sheet rule for
# QMessageBox alone, given through Qt's own -stylesheet argument. (A style
# sheet also changes the panel's font; nothing here looks at the panel.)
start_app_with_selectable_messages() {
    printf 'QMessageBox { messagebox-text-interaction-flags: 10; }\n' >"$E2E_WORK/messages.qss"
    printf '#!/bin/sh\nexec %q -stylesheet %q\n' "$1" "$E2E_WORK/messages.qss" >"$E2E_WORK/program"
    chmod +x "$E2E_WORK/program"
    start_tracked_app "$E2E_WORK/program"
}

# For the tests that save the window's session and play it: FIGURE, the
# marovel-figure beside the program; a home whose Pictures folder the save
# dialog opens in; the window under a window manager.
start_session_app() {
    FIGURE=$(dirname "$1")/marovel-figure
    export HOME=$E2E_WORK/home
    mkdir -p "$HOME/Pictures"
    start_app_with_selectable_messages "$1"
    start_window_manager
}

# The drawing area now, cropped from a screenshot $1.png to $1-area.png,
# against the image $2, pixel for pixel.
expect_area_is() {
    local differing
    screenshot "$1"
    convert "$E2E_WORK/$1.png" -crop "$((WIN_WIDTH - PANEL_WIDTH))x${WIN_HEIGHT}+$WIN_X+$WIN_Y" \
        +repage "$E2E_WORK/$1-area.png"
    differing=$(compare -metric AE "$E2E_WORK/$1-area.png" "$2" null: 2>&1) || true
    [ "$differing" = 0 ] || fail "$1: $differing pixels differ from $(basename "$2")"
}

# The drawing area now against marovel-figure's PNG of the script $1, kept
# as $2-played.png, with its messages in $2-figure.log.
expect_area_plays() {
    "$FIGURE" "$1" -o "$E2E_WORK/$2-played.png" 2>"$E2E_WORK/$2-figure.log" ||
        fail "marovel-figure failed on $1: $(cat "$E2E_WORK/$2-figure.log")"
    sleep 0.5
    expect_area_is "$2" "$E2E_WORK/$2-played.png"
}

# The visible windows captioned "Marovel" other than the main window.
other_windows() {
    xdotool search --onlyvisible --name '^Marovel$' 2>/dev/null | grep -vx "$MAIN_WINDOW" || true
}

# Waits up to $1 seconds (30 unless told) for an error box; sets ERROR_BOX.
wait_for_error_box() {
    local tries=$((${1:-30} * 10))
    ERROR_BOX=""
    for _ in $(seq "$tries"); do
        ERROR_BOX=$(other_windows | head -n 1)
        [ -n "$ERROR_BOX" ] && break
        sleep 0.1
    done
    [ -n "$ERROR_BOX" ] || fail "no error box appeared"
    sleep 0.3
}

expect_no_error_box() {
    [ -z "$(other_windows)" ] || fail "an error box is showing: $*"
}

error_box_caption() { xdotool getwindowname "$ERROR_BOX"; }

# The box's message, copied from its label. Tab moves the focus along the
# box's controls until it reaches the label, which then selects all and
# copies; before each try the clipboard gets an empty text of its own, so
# that a try that copied nothing reads empty. Shift+Tab gives the focus back
# to the OK button (the label would keep Return to itself).
error_box_text() {
    local text=""
    xdotool windowfocus "$ERROR_BOX"
    sleep 0.2
    for _ in 1 2 3; do
        xclip -selection clipboard -loops 1 </dev/null
        xdotool key Tab
        sleep 0.2
        xdotool key ctrl+a
        sleep 0.1
        xdotool key ctrl+c
        sleep 0.3
        text=$(xclip -o -selection clipboard 2>/dev/null || true)
        [ -n "$text" ] && break
    done
    [ -z "$text" ] || xdotool key shift+Tab
    sleep 0.1
    printf '%s' "$text"
}

# Checks the caption and the message of the box showing.
expect_error_box() {
    local want=$1 caption text
    caption=$(error_box_caption)
    [ "$caption" = "Marovel" ] || fail "the error box is captioned \"$caption\""
    text=$(error_box_text)
    [ "$text" = "$want" ] || fail "the error box says \"$text\", expected \"$want\""
}

# Closes the box with key $1 (Return unless told) and waits until it is gone.
dismiss_error_box() {
    xdotool windowfocus "$ERROR_BOX"
    sleep 0.2
    xdotool key "${1:-Return}"
    for _ in $(seq 100); do
        [ -z "$(other_windows)" ] && break
        sleep 0.1
    done
    expect_no_error_box "after ${1:-Return}"
    sleep 0.2
}

# Asks the main window to close as a window manager does (WM_DELETE_WINDOW)
# and waits up to a minute for the program to end; sets APP_STATUS to its
# exit status.
close_app() {
    python3 - "$MAIN_WINDOW" <<'PYTHON' || fail "could not ask the window to close"
import ctypes, sys
xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XInternAtom.restype = ctypes.c_ulong
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):  # XClientMessageEvent, padded to an XEvent
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
event = ClientMessage(type=33, window=int(sys.argv[1]), format=32)  # 33: ClientMessage
event.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
if not xlib.XSendEvent(display, event.window, 0, 0, ctypes.byref(event)):
    sys.exit("the request was not sent")
xlib.XFlush(display)
xlib.XCloseDisplay(display)
PYTHON
    for _ in $(seq 600); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$APP_PID" 2>/dev/null && fail "the program still runs after its window was closed"
    APP_STATUS=0
    wait "$APP_PID" || APP_STATUS=$?
}

# The program's log holds no report of a sanitizer (address, leak or
# undefined behaviour).
expect_clean_log() {
    if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: [A-Za-z]*Sanitizer' \
        "$E2E_WORK/program.log"; then
        cat "$E2E_WORK/program.log" >&2
        fail "the program's log holds a sanitizer report"
    fi
}

# Closes the window; the program must end with status 0 and leave no
# sanitizer report in its log.
expect_clean_exit() {
    close_app
    if [ "$APP_STATUS" -ne 0 ]; then
        cat "$E2E_WORK/program.log" >&2
        fail "the program exited with status $APP_STATUS"
    fi
    expect_clean_log
}

# Seven points spread over the drawing area as a user clicks them.
SEVEN_POINTS=("100 300" "150 100" "250 80" "300 200" "400 100" "500 300" "450 380")

# Leads to the box "Invalid floating point operation.": the seven points
# closed by "Close polygon" with the last of the eight studied; the first
# sample of the discriminant lies beyond the 64-bit range.
raise_invalid_operation() {
    click_points "${SEVEN_POINTS[@]}"
    click_control "Close polygon"
    set_index_field 8
    click_control "Discriminant"
    wait_for_error_box
}

# Clicks at each of the points given as "x y".
click_points() {
    local point
    for point in "$@"; do
        # shellcheck disable=SC2086 # "x y"
        click $point
    done
}

# The panel's controls as the window lays them out, from the program's own
# table: object name, caption (none for the index field) and place on the
# panel, "left top width height", in tab order. The panel is the right edge
# of the client area. The lister is built beside the program's tests.
: "${MAROVEL_PANEL_CONTROLS:=$(dirname "$1")/tests/panel_controls}"
[ -x "$MAROVEL_PANEL_CONTROLS" ] || fail "no lister of the panel's controls at $MAROVEL_PANEL_CONTROLS"
mapfile -t PANEL_CONTROLS < <("$MAROVEL_PANEL_CONTROLS")
PANEL_WIDTH=${PANEL_CONTROLS[-1]#panel width|}
unset 'PANEL_CONTROLS[-1]'

# The centre of control $1, named by caption or object name, as client
# coordinates "x y".
control_centre() {
    local row name caption left top width height
    for row in "${PANEL_CONTROLS[@]}"; do
        IFS='|' read -r name caption row <<<"$row"
        [ "$1" = "$name" ] || [ "$1" = "$caption" ] || continue
        read -r left top width height <<<"$row"
        echo "$((WIN_WIDTH - PANEL_WIDTH + left + width / 2)) $((top + height / 2))"
        return
    done
    fail "no control \"$1\""
}

click_control() {
    local at
    at=$(control_centre "$1")
    # shellcheck disable=SC2086 # "x y"
    click $at
}

# Presses control $1 $2 times in quick succession.
click_control_times() {
    local centre at
    centre=$(control_centre "$1")
    read -r -a at <<<"$centre"
    xdotool mousemove $((WIN_X + at[0])) $((WIN_Y + at[1])) click --repeat "$2" --delay 20 1
}

# Replaces the index field's text with $1 in one change: the typed text
# replaces the selection; an empty $1 deletes it.
set_index_field() {
    click_control editdiscrim
    xdotool key ctrl+a
    if [ -n "$1" ]; then xdotool type "$1"; else xdotool key BackSpace; fi
    sleep 0.1
}

# The index field's text: selecting all of it puts it in the primary
# selection. An empty field selects nothing, so the selection is first
# given an empty text of its own, served once.
index_field_text() {
    xclip -selection primary -loops 1 </dev/null
    sleep 0.1
    click_control editdiscrim
    xdotool key ctrl+a
    sleep 0.2
    xclip -o -selection primary 2>/dev/null || true
}

# Takes screenshots until client pixel (x, y) has color $4, for up to $5
# seconds (30 unless told); the last one is left in $E2E_WORK/$1.png.
wait_for_pixel() {
    local shot=$1 x=$2 y=$3 want=$4 tries=$(( ${5:-30} * 2 ))
    for _ in $(seq "$tries"); do
        screenshot "$shot"
        [ "$(pixel "$shot" "$x" "$y")" = "$want" ] && return 0
        sleep 0.2
    done
    fail "pixel ($x, $y) of $shot is $(pixel "$shot" "$x" "$y"), expected $want"
}

# Ctrl+$1 in the main window, and once the dialog captioned $2 shows, $3
# typed as the file's name.
type_into_dialog() {
    xdotool windowfocus "$MAIN_WINDOW"
    sleep 0.2
    xdotool key "ctrl+$1"
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 20 "$3"
    xdotool key Return
}

# Ctrl+O in the main window, and $1 typed as the script's name.
open_through_dialog() {
    type_into_dialog o "Open figure script" "$1"
    sleep 1
}

# Ctrl+S in the main window, and $1 typed as the file's name: waits until
# the file is written.
save_through_dialog() {
    type_into_dialog s "Save figure" "$1"
    for _ in $(seq 100); do [ -s "$1" ] && break; sleep 0.1; done
    [ -s "$1" ] || fail "Ctrl+S wrote no $1"
}

# With 172 points or more: the drag of point 2 at (150, 100), whose first
# move overflows, released while the error box is up, which takes the
# release; then the box closed.
release_under_overflow_box() {
    pointer_to 150 100
    xdotool mousedown 1
    sleep 0.2
    pointer_to 170 120
    wait_for_error_box 60
    xdotool mouseup 1
    expect_error_box "Floating point overflow."
    dismiss_error_box
}

# ---------------------------------------------------------------------------
# A window manager, for what happens only on a managed desktop.

# The screen position of the main window's client area, as "x y".
client_origin() {
    xdotool mousemove --window "$MAIN_WINDOW" 0 0
    sleep 0.1
    eval "$(xdotool getmouselocation --shell)"
    echo "$X $Y"
}

# After start_tracked_app: starts openbox on the test's display, waits until
# it has framed the main window, and moves WIN_X, WIN_Y to where the frame
# put the client area.
start_window_manager() {
    local before now=""
    before=$(client_origin)
    openbox --sm-disable >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    for _ in $(seq 100); do
        now=$(client_origin)
        [ "$now" != "$before" ] && break
        sleep 0.1
    done
    [ "$now" != "$before" ] || fail "the window manager did not frame the window"
    read -r WIN_X WIN_Y <<<"$now"
    sleep 0.3
}
