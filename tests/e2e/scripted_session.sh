# The real window driven from start to close as a user would: points placed
# and dragged, every button, edits of the index field and one error box,
# then the window closed. Each step leaves a pixel that shows it ran; at the
# end the program must exit with status 0, and a sanitizer build must have
# reported nothing (no leak, no invalid access, no undefined behaviour) in
# its log.
source "$(dirname "$0")/../support/e2e.sh"
use_sanitizer_options
start_tracked_app "$1"

# Triangle A (100, 300), B (200, 100), C (300, 300).
click_points "100 300" "200 100" "300 300"
screenshot placed
expect_pixel placed 99 298 "$BLACK"
expect_pixel placed 199 98 "$BLACK"
expect_pixel placed 299 298 "$BLACK"

# C dragged to (340, 260): its old mark erased, the new one black after the
# release, the curve through A, B and the new C red.
press 300 300
pointer_to 320 280
pointer_to 340 260
release 340 260
screenshot dragged
expect_pixel dragged 299 298 "$WHITE"
expect_pixel dragged 339 258 "$BLACK"
expect_pixel dragged 210 190 "$RED"     # the curve at t = 0.5

click_control "Control polygon"
screenshot polygon
expect_pixel polygon 150 200 "$BLUE"    # edge A-B

click_control "Convex hull"
screenshot hull
expect_pixel hull 150 200 "$RED"        # edge A-B
expect_pixel hull 220 280 "$RED"        # edge A-C

click_control "Draw n-1 Bezier curves"
screenshot subcurves
expect_pixel subcurves 150 200 "$BLUE"  # leading: the segment A-B
expect_pixel subcurves 270 180 "$AQUA"  # trailing: the segment B-C

click_control "Draw Bézier curve"
screenshot curve
expect_pixel curve 210 190 "$BLACK"

click_control "loops"
screenshot loops
expect_pixel loops 81 422 "$BLACK"      # the arc at s = 0.5

# The field: an index beyond the three points shows the count, letters
# empty it (index 3).
set_index_field 9
[ "$(index_field_text)" = 3 ] || fail "with 3 points the index 9 left the field at \"$(index_field_text)\""
set_index_field abc
[ -z "$(index_field_text)" ] || fail "letters left the field at \"$(index_field_text)\""

click_control "Discriminant"
screenshot discriminant
expect_pixel discriminant 175 150 "$RED" # the ray from B through A, at t = 0.8

click_control "Clear last point"
screenshot shortened
expect_pixel shortened 339 258 "$WHITE" # C's mark

click_control "Clear all"
screenshot cleared
[ "$(count_color cleared 0,0 631,435 "$WHITE")" -eq $((631 * 435)) ] || fail "\"Clear all\" left a drawing"

# One error box, closed with Escape.
raise_invalid_operation
[ "$(error_box_caption)" = Marovel ] || fail "the error box is captioned \"$(error_box_caption)\""
dismiss_error_box Escape

expect_clean_exit
echo "1 passed, 0 failed"
