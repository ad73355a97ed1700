# Undo and redo in the real window: after Ctrl+Z the session saved with
# Ctrl+S is the session before the gesture, and marovel-figure plays it to
# the window's pixels; Ctrl+Y brings the gesture back, pixel for pixel; in
# the index field, Ctrl+Z undoes the whole edit.
source "$(dirname "$0")/../support/e2e.sh"
use_sanitizer_options
start_session_app "$1"

# The session saved as $1.fig, its calls but the moves of the pointer,
# which change nothing while no point is held, in $1.calls.
save_session() {
    save_through_dialog "$E2E_WORK/$1.fig"
    grep -v -e '^#' -e '^move ' "$E2E_WORK/$1.fig" >"$E2E_WORK/$1.calls" || true
}

# The drawing area now against marovel-figure's PNG of the session $1.
expect_window_plays() { expect_area_plays "$E2E_WORK/$1.fig" "$1"; }

same_calls() {
    cmp -s "$E2E_WORK/$1.calls" "$E2E_WORK/$2.calls" ||
        fail "$2.fig is not $1.fig: $(diff "$E2E_WORK/$1.calls" "$E2E_WORK/$2.calls" | head -n 5)"
}

click_points "100 300" "150 100" "250 80" "300 200" "400 100"
click_control "Draw Bézier curve"
save_session before
press 250 80
for at in "300 150" "350 250" "380 300"; do
    # shellcheck disable=SC2086 # "x y"
    pointer_to $at
done
release 380 300
save_session dragged
expect_window_plays dragged

xdotool key ctrl+z
save_session undone
same_calls before undone
expect_window_plays undone
! grep -q '^up 380 300$' "$E2E_WORK/undone.fig" || fail "the undone drag is still in the session"

xdotool key ctrl+y
save_session redone
same_calls dragged redone
expect_window_plays redone
cmp -s "$E2E_WORK/dragged-area.png" "$E2E_WORK/redone-area.png" ||
    [ "$(compare -metric AE "$E2E_WORK/dragged-area.png" "$E2E_WORK/redone-area.png" null: 2>&1)" = 0 ] ||
    fail "the redone drag does not show as it did"

# An edit typed into the field, undone from the field with its keys.
click_control editdiscrim
xdotool key ctrl+a
xdotool type 35
sleep 0.3
[ "$(index_field_text)" = 5 ] || fail "the field reads \"$(index_field_text)\" after typing 35"
xdotool key ctrl+z
sleep 0.3
[ "$(index_field_text)" = 4 ] || fail "the field reads \"$(index_field_text)\" after Ctrl+Z"
save_session edit-undone
same_calls redone edit-undone
expect_window_plays edit-undone
echo "undo and redo replay to marovel-figure's pixels"
expect_clean_exit
