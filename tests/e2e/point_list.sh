# The point-list buttons on the real window: the open polygon in blue, the
# closing edge, the last mark erased, everything cleared.
source "$(dirname "$0")/../support/e2e.sh"
start_app "$1"

# Button centres in client coordinates: the panel starts at x = 631.
CONTROL_POLYGON="695 36"
CLOSE_POLYGON="695 60"
CLEAR_LAST_POINT="695 84"
CLEAR_ALL="695 404"

click 100 100
click 300 100
click 300 300

click $CONTROL_POLYGON
screenshot polygon
expect_pixel polygon 200 100 "$BLUE"
expect_pixel polygon 300 200 "$BLUE"
expect_pixel polygon 200 200 "$WHITE"   # not closed

click $CLOSE_POLYGON
screenshot closed
expect_pixel closed 200 200 "$BLACK"    # the closing edge, in the pen left black

click $CLEAR_LAST_POINT
screenshot shortened
expect_pixel shortened 99 98 "$WHITE"   # the copy's mark, which is point 1's, is gone
expect_pixel shortened 299 98 "$BLACK"  # point 2's mark stays
expect_pixel shortened 200 200 "$BLACK" # lines through the removed point stay

click $CLEAR_ALL
screenshot cleared
for colour in "$BLACK" "$BLUE"; do
    [ "$(count_colour cleared 0,0 631,435 "$colour")" -eq 0 ] || fail "\"Clear all\" left $colour pixels"
done

click 200 150
screenshot again
[ "$(count_colour again 0,0 631,435 "$BLACK")" -eq 8 ] || fail "a click after \"Clear all\" did not place one point"
echo "1 passed, 0 failed"
