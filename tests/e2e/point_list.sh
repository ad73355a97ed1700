# The point-list buttons on the real window: the open polygon in blue, the
# closing edge, the last mark erased, everything cleared.
source "$(dirname "$0")/../support/e2e.sh"
start_app "$1"

click_points "100 100" "300 100" "300 300"

click_control "Control polygon"
screenshot polygon
expect_pixel polygon 200 100 "$BLUE"
expect_pixel polygon 300 200 "$BLUE"
expect_pixel polygon 200 200 "$WHITE"   # not closed

click_control "Close polygon"
screenshot closed
expect_pixel closed 200 200 "$BLACK"    # the closing edge, in the pen left black

click_control "Clear last point"
screenshot shortened
expect_pixel shortened 99 98 "$WHITE"   # the copy's mark, which is point 1's, is gone
expect_pixel shortened 299 98 "$BLACK"  # point 2's mark stays
expect_pixel shortened 200 200 "$BLACK" # lines through the removed point stay

click_control "Clear all"
screenshot cleared
for color in "$BLACK" "$BLUE"; do
    [ "$(count_color cleared 0,0 631,435 "$color")" -eq 0 ] || fail "\"Clear all\" left $color pixels"
done

click 200 150
screenshot again
[ "$(count_color again 0,0 631,435 "$BLACK")" -eq 8 ] || fail "a click after \"Clear all\" did not place one point"
echo "1 passed, 0 failed"
