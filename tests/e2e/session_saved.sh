# A session in the real window, saved with Ctrl+S as a figure script:
# marovel-figure plays it to a PNG equal, pixel for pixel, to the window's
# drawing area at the end. The session drags a point out of the drawing
# area and back, types into the index field and pastes into it, resizes the
# window, closes the polygon past 171 points and loses a release under the
# error box that a drag there opens.
source "$(dirname "$0")/../support/e2e.sh"
use_sanitizer_options
start_session_app "$1"

click_points "100 300" "150 100" "250 80" "300 200" "400 100" "500 300" "450 380"
click_control "Draw Bézier curve"
# Point 3 over the panel, past the window's edge, and back.
press 250 80
for at in "400 150" "700 200" "900 250" "600 300" "350 120"; do
    # shellcheck disable=SC2086 # "x y"
    pointer_to $at
done
release 350 120
# The field: typed over its selection, then pasted over it.
click_control editdiscrim
xdotool key ctrl+a
xdotool type 5
printf 3 | xclip -selection clipboard # serves it until the display ends
sleep 0.3
xdotool key ctrl+a ctrl+v
sleep 0.3
click_control Discriminant
# Narrower and taller: the panel moves, the drawing area follows.
xdotool windowsize "$MAIN_WINDOW" 700 480
sleep 1
eval "$(xdotool getwindowgeometry --shell "$MAIN_WINDOW")"
WIN_WIDTH=$WIDTH
WIN_HEIGHT=$HEIGHT
read -r WIN_X WIN_Y <<<"$(client_origin)"
click_control "Close polygon"
click_control_times "Close polygon" 164 # 172 points
sleep 1
release_under_overflow_box
pointer_to 200 200
sleep 0.5

# Ctrl+S, the session's row, the script's name.
save_through_dialog "$E2E_WORK/session.fig"
head -n 1 "$E2E_WORK/session.fig" | grep -q '^# A Marovel .* session, saved ' ||
    fail "the script's first line: $(head -n 1 "$E2E_WORK/session.fig")"
grep -q '^size 573 480$' "$E2E_WORK/session.fig" || fail "the resize is not in the script"
grep -q '^text 3$' "$E2E_WORK/session.fig" || fail "the paste is not in the script"

expect_area_plays "$E2E_WORK/session.fig" session
grep -q "Floating point overflow" "$E2E_WORK/session-figure.log" ||
    fail "the play met no overflow: $(cat "$E2E_WORK/session-figure.log")"
[ "$(identify -format '%w %h' "$E2E_WORK/session-played.png")" = "$((WIN_WIDTH - PANEL_WIDTH)) $WIN_HEIGHT" ] ||
    fail "the played figure is $(identify -format '%w %h' "$E2E_WORK/session-played.png")"
echo "the session saved as $(grep -vc '^#' "$E2E_WORK/session.fig") calls plays to the window's pixels"
expect_clean_exit
