# A drag that overflows at 172 points, on a desktop with a window manager,
# where the release made while the error box is up never reaches the window:
# one box, and once it is closed the point is dropped, so moves over the
# drawing area open no further box. Then the same with the window minimised
# during a drag.
source "$(dirname "$0")/../support/e2e.sh"
use_sanitizer_options
start_app_with_selectable_messages "$1"
start_window_manager

click_points "100 300" "150 100" "250 80" "300 200" "400 100" "500 300" "450 380"
click_control_times "Close polygon" 165
sleep 1

release_under_overflow_box

for step in 1 2 3 4 5 6; do
    pointer_to $((200 + 30 * step)) 250
done
sleep 1
expect_no_error_box "after moves over the drawing area"
screenshot dropped
expect_pixel dropped 149 98 "$BLACK"

# The same loss with the window minimised during a drag: restored, it
# leaves the point where the drag had taken it, dropped, and does not let
# it follow the pointer with no button down.
click_control "Clear all"
click 300 300
press 300 300
pointer_to 320 310
pointer_to 340 320
xdotool windowminimize "$MAIN_WINDOW"
sleep 1
xdotool mouseup 1
xdotool windowactivate "$MAIN_WINDOW"
sleep 1
read -r WIN_X WIN_Y <<<"$(client_origin)"
pointer_to 400 380
pointer_to 420 400
screenshot restored
expect_pixel restored 339 318 "$BLACK"
[ "$(count_color restored 380,360 60,60 "$RED")" -eq 0 ] || fail "the point follows the pointer"

expect_clean_exit
echo "1 passed, 0 failed"
