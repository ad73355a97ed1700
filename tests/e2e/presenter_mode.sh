# Presenter mode, marovel --step SCRIPT: the window opens with nothing
# played; Space and Right play the next line, Left goes back one, Home and
# End go to the start and the end, each to the pixels marovel-figure makes
# of the script's first lines; the title counts them, and is "Marovel"
# again once Escape or a click by hand ends the mode.
export E2E_TITLE='^Marovel — lecture.fig 0/6$'
source "$(dirname "$0")/../support/e2e.sh"
use_sanitizer_options
program=$1
FIGURE=$(dirname "$program")/marovel-figure
cat >"$E2E_WORK/lecture.fig" <<'SCRIPT'
points 100,300 200,100 400,100 500,300
press Draw Bézier curve
drag 200 100 260 190 6
press Control polygon
field 3
press Discriminant
SCRIPT
# Refused before any window shows: no script, or a malformed one.
for refused in "" "$E2E_WORK/bad.fig"; do
    printf 'click 1 2\nclik 3 4\n' >"$E2E_WORK/bad.fig"
    status=0
    # shellcheck disable=SC2086 # no argument for ""
    XDG_RUNTIME_DIR=$E2E_WORK QT_QPA_PLATFORM=offscreen "$program" --step $refused \
        2>"$E2E_WORK/refused.log" || status=$?
    [ "$status" -eq 2 ] || fail "--step $refused: status $status"
done
[ "$(cat "$E2E_WORK/refused.log")" = "$E2E_WORK/bad.fig:2: unknown action \"clik\"" ] ||
    fail "--step on a malformed script: $(cat "$E2E_WORK/refused.log")"

printf '#!/bin/sh\nexec %q --step %q\n' "$program" "$E2E_WORK/lecture.fig" >"$E2E_WORK/presenter"
chmod +x "$E2E_WORK/presenter"
start_tracked_app "$E2E_WORK/presenter"
start_window_manager

expect_title() {
    local title
    title=$(xdotool getwindowname "$MAIN_WINDOW")
    [ "$title" = "$1" ] || fail "the title is \"$title\", not \"$1\""
}

# The window after the key $1, against the script's first $2 lines.
expect_after() {
    xdotool windowfocus "$MAIN_WINDOW"
    xdotool key "$1"
    sleep 0.5
    expect_title "Marovel — lecture.fig $2/6"
    head -n "$2" "$E2E_WORK/lecture.fig" >"$E2E_WORK/first-$2.fig"
    expect_area_plays "$E2E_WORK/first-$2.fig" "$1-$2"
}

expect_title "Marovel — lecture.fig 0/6"
expect_area_plays /dev/null nothing
expect_after space 1
expect_after space 2
expect_after Right 3
expect_after Left 2
expect_after End 6
expect_after Left 5
expect_after Home 0
expect_after Right 1
xdotool key Escape
sleep 0.3
expect_title "Marovel"
echo "presenter mode steps through the script to marovel-figure's pixels"
expect_clean_exit
