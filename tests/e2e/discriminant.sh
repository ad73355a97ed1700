# The real window: three points, the index field set to 3, "Discriminant":
# the red ray from the left edge through point 1 to next to point 2, and
# nothing red anywhere else.
source "$(dirname "$0")/../support/e2e.sh"
start_app "$1"

click_points "100 300" "300 100" "500 400"
screenshot placed
[ "$(count_color placed 0,0 631,435 "$RED")" -eq 0 ] || fail "red before the command"

set_index_field 3
click_control "Discriminant"
screenshot drawn

# Every sample lies on x + y = 400, from (0, 400) on the left edge to the
# last line ending, undrawn, at (298, 102).
for x in 0 1 50 99 100 150 200 250 297; do
    expect_pixel drawn "$x" $((400 - x)) "$RED"
done
expect_pixel drawn 298 102 "$WHITE"
expect_pixel drawn 299 101 "$BLACK"   # point 2's mark, untouched
expect_pixel drawn 499 398 "$BLACK"   # point 3's mark, untouched
red=$(count_color drawn 0,0 631,435 "$RED")
[ "$red" -eq 298 ] || fail "$red red pixels, expected the 298 of the ray"

# The pen is black again: the next point's mark is black.
click 500 200
screenshot after
expect_pixel after 499 198 "$BLACK"
echo "1 passed, 0 failed"
