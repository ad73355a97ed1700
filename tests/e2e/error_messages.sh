# The three arithmetic error messages, each reached from the real window:
# the box's caption and text, the box gone after Return, and the window
# still placing and grabbing points afterwards.
source "$(dirname "$0")/../support/e2e.sh"
use_sanitizer_options
start_app_with_selectable_messages "$1"

# A press on point 2 (150, 100) turns its mark red and the release black
# again. No move while it is held: with 172 points a drag would itself
# overflow.
expect_point_2_grabs() {
    pointer_to 150 100
    xdotool mousedown 1
    screenshot "$1-held"
    expect_pixel "$1-held" 149 98 "$RED"
    xdotool mouseup 1
    screenshot "$1-dropped"
    expect_pixel "$1-dropped" 149 98 "$BLACK"
}

# "Invalid floating point operation.": the discriminant's first sample.
raise_invalid_operation
expect_error_box "Invalid floating point operation."
dismiss_error_box
screenshot invalid
[ "$(count_color invalid 0,0 631,435 "$RED")" -eq 0 ] || fail "the discriminant drew, though its first sample failed"
# The command ended before it set the pen back to black: after "Clear all"
# the next click places a red point.
click_control "Clear all"
click 300 300
screenshot invalid-placed
expect_pixel invalid-placed 299 298 "$RED"
press 300 300
release 300 300
screenshot invalid-dropped
expect_pixel invalid-dropped 299 298 "$BLACK"

# "Floating point division by zero.": the seven points and ten copies of
# point 1 (17 points), point 3 studied. Its divisor B(2, 16, t) - B(2, 15, t)
# vanishes at the pole t = 2/16, and the sample taken there (the 125th,
# t = 0.12500000000000008) gives exactly zero (found with
# tests/tools/find_zero_divisor.cpp; no table of fewer points has one).
click_control "Clear all"
click_points "${SEVEN_POINTS[@]}"
click_control_times "Close polygon" 10
set_index_field 3
click_control "Discriminant"
wait_for_error_box
expect_error_box "Floating point division by zero."
dismiss_error_box
# The pen stayed red: "Draw Bézier curve" draws in red.
click_control "Draw Bézier curve"
wait_for_pixel zero-curve 225 146 "$RED"
expect_point_2_grabs zero

# "Floating point overflow.": 171 points still draw their curve (degree
# 170); the 172nd makes the factorial overflow at the first sample.
click_control "Clear all"
click_points "${SEVEN_POINTS[@]}"
click_control_times "Close polygon" 164
click_control "Draw Bézier curve"
wait_for_pixel curve-171 227 151 "$BLACK" 60
expect_no_error_box "with 171 points"
click_control "Close polygon"
click_control "Draw Bézier curve"
wait_for_error_box 60
expect_error_box "Floating point overflow."
dismiss_error_box
expect_point_2_grabs overflow

expect_clean_exit
echo "1 passed, 0 failed"
