# The window made 30000 x 30000 by the window system, past its maximum size,
# and back: the program answers, the raster stops at 8192 x 8192 with the
# area beyond it white, and the program holds no more than Qt's backing
# store for the window and one raster.
source "$(dirname "$0")/../support/e2e.sh"
use_sanitizer_options
start_tracked_app "$1"
HUGE=30000
RASTER=8192 # the larger of the 1024 x 768 screen and 8192 x 8192

click 100 100
xdotool windowsize "$MAIN_WINDOW" "$HUGE" "$HUGE"
click 200 100
wait_for_pixel huge 199 98 "$BLACK" 60
expect_pixel huge 99 98 "$BLACK"

# Shifted left, the window shows the raster's right edge on the screen. A
# point past it is in the table but draws nothing, and the control polygon
# (Space presses "Control polygon", which has the focus) stops at the edge.
xdotool windowmove "$MAIN_WINDOW" -7800 127
WIN_X=-7800
click $((RASTER - 100)) 300
click $((RASTER + 100)) 300
xdotool key space
wait_for_pixel edge $((RASTER - 1)) 300 "$BLUE" 60
expect_pixel edge $((RASTER - 101)) 298 "$BLACK"
expect_pixel edge "$RASTER" 300 "$WHITE"
[ "$(count_color edge "$RASTER,0" 200,435 "$WHITE")" -eq $((200 * 435)) ] ||
    fail "something shows past the raster"

xdotool windowmove "$MAIN_WINDOW" 210 127
xdotool windowsize "$MAIN_WINDOW" 758 435
WIN_X=210
click 300 300
wait_for_pixel back 299 298 "$BLACK" 60

peak_kb=$(awk '/^VmHWM/ {print $2}' "/proc/$APP_PID/status")
backing_store_kb=$((HUGE * HUGE * 4 / 1024))
raster_kb=$((RASTER * RASTER * 4 / 1024))
slack_kb=$((1024 * 1024)) # Qt, fonts, the sanitizers' own memory
echo "peak $((peak_kb / 1024)) MB; Qt's backing store $((backing_store_kb / 1024)) MB"
[ "$peak_kb" -le $((backing_store_kb + raster_kb + slack_kb)) ] ||
    fail "the program held $((peak_kb / 1024)) MB at its peak"

expect_clean_exit
echo "1 passed, 0 failed"
