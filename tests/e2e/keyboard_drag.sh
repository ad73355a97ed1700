# The drawing area from the keyboard: F6 gives it the keyboard and shows a
# crosshair over the view, starting at the area's centre when the pointer
# is elsewhere; Space, the arrows and Space again drag a point, and Escape
# hands the keyboard back, taking the crosshair away. The drawing area then
# equals, pixel for pixel, what marovel-figure makes of the same calls made
# with the mouse, and the keyboard is back on the button that had it.
source "$(dirname "$0")/../support/e2e.sh"
use_sanitizer_options
program=$1
figure=$(dirname "$program")/marovel-figure
MAGENTA=255,0,255
start_tracked_app "$program"

click_points "100 300" "315 217" "500 300"
click_control "Draw Bézier curve"
click_control "Convex hull" # which keeps the keyboard
pointer_to 695 310          # over the panel
xdotool key F6
wait_for_pixel crosshair 320 217 "$MAGENTA" 10
expect_pixel crosshair 315 212 "$MAGENTA"
xdotool key space Right Right Right Right Right shift+Down shift+Down Up space Escape
sleep 0.5
screenshot keyboard
[ "$(count_color keyboard 0,0 631,435 "$MAGENTA")" -eq 0 ] || fail "the crosshair stayed after Escape"

cat >"$E2E_WORK/mouse.fig" <<'SCRIPT'
points 100,300 315,217 500,300
press Draw Bézier curve
press Convex hull
down 315 217
move 316 217
move 317 217
move 318 217
move 319 217
move 320 217
move 320 227
move 320 237
move 320 236
up 320 236
SCRIPT
# The drawing area against the script's figure, less its last $2 lines.
expect_area_is_script() {
    convert "$E2E_WORK/$1.png" -crop "631x435+$WIN_X+$WIN_Y" +repage "$E2E_WORK/$1-area.png"
    head -n "-$2" "$E2E_WORK/mouse.fig" >"$E2E_WORK/$1.fig"
    "$figure" "$E2E_WORK/$1.fig" -o "$E2E_WORK/$1-figure.png"
    differing=$(compare -metric AE "$E2E_WORK/$1-area.png" "$E2E_WORK/$1-figure.png" null: 2>&1) ||
        true
    [ "$differing" = 0 ] || fail "$1: $differing pixels differ from the mouse's"
}
echo "press Convex hull" >>"$E2E_WORK/mouse.fig"
expect_area_is_script keyboard 1
echo "a drag with F6, Space and the arrows: the mouse's pixels"

xdotool key space # "Convex hull" again
sleep 0.5
screenshot again
expect_area_is_script again 0
echo "Escape gave the keyboard back to the button that had it"
expect_clean_exit
