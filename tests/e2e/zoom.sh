# Zoom in the real window, marovel --zoom 2: what the handlers draw shows
# as 2 x 2 blocks as they draw it, the pointer divided by 2, and Ctrl+0
# shows the whole figure as the saved session plays it.
source "$(dirname "$0")/../support/e2e.sh"
use_sanitizer_options
printf '#!/bin/sh\nexec %q --zoom 2 "$@"\n' "$1" >"$E2E_WORK/zoomed"
chmod +x "$E2E_WORK/zoomed"
FIGURE=$(dirname "$1")/marovel-figure
export HOME=$E2E_WORK/home
mkdir -p "$HOME/Pictures"
start_app_with_selectable_messages "$E2E_WORK/zoomed"
start_window_manager

# Figure pixels (50, 150), (100, 50), (150, 60), (200, 150).
click_points "100 300" "200 100" "300 120" "400 300"
click_control "Draw Bézier curve"
press 300 120
for at in "320 160" "340 200" "360 240"; do
    # shellcheck disable=SC2086 # "x y"
    pointer_to $at
done
release 360 240
save_through_dialog "$E2E_WORK/zoomed.fig"
grep -q '^up 180 120$' "$E2E_WORK/zoomed.fig" || fail "the release did not reach the handler halved"

# What shows at 2x: the top-left quarter of the figure, each pixel a block.
"$FIGURE" "$E2E_WORK/zoomed.fig" -o "$E2E_WORK/played.png" 2>/dev/null
shown_width=$(((WIN_WIDTH - PANEL_WIDTH) / 2))
shown_height=$((WIN_HEIGHT / 2))
convert "$E2E_WORK/played.png" -crop "${shown_width}x${shown_height}+0+0" +repage \
    -scale 200% "$E2E_WORK/played-2x.png"
screenshot zoomed-window
convert "$E2E_WORK/zoomed-window.png" -crop "$((2 * shown_width))x$((2 * shown_height))+$WIN_X+$WIN_Y" \
    +repage "$E2E_WORK/zoomed-area.png"
differing=$(compare -metric AE "$E2E_WORK/zoomed-area.png" "$E2E_WORK/played-2x.png" null: 2>&1) || true
[ "$differing" = 0 ] || fail "$differing pixels of the zoomed window differ from the figure at 2x"

xdotool key ctrl+0
expect_area_is unzoomed "$E2E_WORK/played.png"
echo "the window zoomed shows the figure in blocks, and whole at 1x"
expect_clean_exit
