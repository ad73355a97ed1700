# Dragging the last of three points in the real window: the red curve
# follows the pointer, the old curve is gone, and the release turns the held
# mark black.
source "$(dirname "$0")/../support/e2e.sh"
start_app "$1"

click_points "100 100" "200 300" "300 100"

press 300 100
for step in 1 2 3 4 5 6 7 8 9 10; do
    pointer_to $((300 + 10 * step)) $((100 + 16 * step))
done
screenshot dragging
# The curve of (100, 100), (200, 300), (400, 260), at t = 1/2 and t = 9/10.
expect_pixel dragging 225 240 "$RED"
expect_pixel dragging 361 266 "$RED"
expect_pixel dragging 200 200 "$WHITE"   # the first curve at t = 1/2, erased
expect_pixel dragging 399 258 "$RED"     # the held mark
expect_pixel dragging 99 98 "$RED"       # the other marks
[ "$(count_color dragging 0,0 631,435 "$RED")" -gt 300 ] || fail "too little red curve"

release 400 260
screenshot released
expect_pixel released 399 258 "$BLACK"
expect_pixel released 400 258 "$BLACK"
expect_pixel released 225 240 "$RED"     # the curve stays red
expect_pixel released 99 98 "$RED"       # until the next move
pointer_to 500 400
screenshot moved
expect_pixel moved 99 98 "$BLACK"
expect_pixel moved 225 240 "$RED"
echo "1 passed, 0 failed"
