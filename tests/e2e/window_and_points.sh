# The real window: its size and panel, a click placing a black mark, a press
# on it turning it red, the release turning it black again.
source "$(dirname "$0")/../support/e2e.sh"
start_app "$1"

[ "$WIN_WIDTH" = 758 ] && [ "$WIN_HEIGHT" = 435 ] || fail "client area is ${WIN_WIDTH}x${WIN_HEIGHT}"
screenshot start
expect_pixel start 10 10 "$WHITE"
expect_pixel start 630 10 "$WHITE"
panel=$(pixel start 700 10)
[ "$panel" != "$WHITE" ] || fail "the panel at x = 700 is white"

click 200 150
screenshot placed
expect_pixel placed 199 148 "$BLACK"   # outline, top row
expect_pixel placed 198 150 "$BLACK"   # outline, left column
expect_pixel placed 200 150 "$WHITE"   # fill
expect_pixel placed 198 148 "$WHITE"   # corner outside the circle

press 201 149
screenshot held
expect_pixel held 199 148 "$RED"
expect_pixel held 200 150 "$WHITE"

release 201 149
screenshot dropped
expect_pixel dropped 199 148 "$BLACK"

# A press on the panel reaches no handler of the drawing area.
click 690 330
screenshot panel
[ "$(pixel panel 690 330)" = "$panel" ] || fail "a click on the panel drew on it"
[ "$(count_color panel 0,0 631,435 "$BLACK")" -eq 8 ] || fail "a click on the panel placed a point"
echo "1 passed, 0 failed"
