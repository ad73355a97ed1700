# A figure script given to the window at start-up: refused with its line
# and status 2 when malformed, before any window shows; otherwise played
# into the window from the start-up state, its errors on standard error as
# marovel-figure prints them and no box, to the pixels marovel-figure makes
# of it. The user carries on, and a session saved then holds both.
source "$(dirname "$0")/../support/e2e.sh"
use_sanitizer_options
program=$1
FIGURE=$(dirname "$program")/marovel-figure
scripts=$(dirname "$0")/../figure/scripts
export HOME=$E2E_WORK/home
mkdir -p "$HOME/Pictures"

printf 'click 1 2\nclik 3 4\n' >"$E2E_WORK/bad.fig"
status=0
XDG_RUNTIME_DIR=$E2E_WORK QT_QPA_PLATFORM=offscreen "$program" "$E2E_WORK/bad.fig" 2>"$E2E_WORK/bad.log" || status=$?
[ "$status" -eq 2 ] || fail "a malformed script: status $status"
[ "$(cat "$E2E_WORK/bad.log")" = "$E2E_WORK/bad.fig:2: unknown action \"clik\"" ] ||
    fail "a malformed script: $(cat "$E2E_WORK/bad.log")"

# The window on the script: a wrapper, since start_app takes a program.
cp "$scripts/error.fig" "$E2E_WORK/lecture.fig"
# Its message boxes' text selectable, as start_app_with_selectable_messages makes it.
printf 'QMessageBox { messagebox-text-interaction-flags: 10; }\n' >"$E2E_WORK/messages.qss"
printf '#!/bin/sh\nexec %q -stylesheet %q %q\n' "$program" "$E2E_WORK/messages.qss" \
    "$E2E_WORK/lecture.fig" >"$E2E_WORK/opened"
chmod +x "$E2E_WORK/opened"
start_tracked_app "$E2E_WORK/opened"
sleep 1
expect_no_error_box "while the script plays"
"$FIGURE" "$E2E_WORK/lecture.fig" -o "$E2E_WORK/lecture.png" 2>"$E2E_WORK/figure.log"
grep '^line ' "$E2E_WORK/figure.log" >"$E2E_WORK/figure-errors"
grep '^line ' "$E2E_WORK/program.log" >"$E2E_WORK/window-errors" || true
[ -s "$E2E_WORK/figure-errors" ] || fail "the script meets no error"
cmp -s "$E2E_WORK/figure-errors" "$E2E_WORK/window-errors" ||
    fail "the window printed \"$(cat "$E2E_WORK/window-errors")\", marovel-figure \"$(cat "$E2E_WORK/figure-errors")\""

expect_area_is opened "$E2E_WORK/lecture.png"
echo "the script played into the window: marovel-figure's pixels and errors"

click 200 200
click 400 250
save_through_dialog "$E2E_WORK/session.fig"
"$FIGURE" "$E2E_WORK/session.fig" -o "$E2E_WORK/session.png" 2>/dev/null
expect_area_is carried-on "$E2E_WORK/session.png"
echo "the session saved after it holds the script and what came after"

# Ctrl+O: a malformed script is refused in a box, and the drawing stays.
open_through_dialog "$E2E_WORK/bad.fig"
wait_for_error_box
[ "$(error_box_text)" = "$E2E_WORK/bad.fig:2: unknown action \"clik\"" ] ||
    fail "Ctrl+O on a malformed script: \"$(error_box_text)\""
dismiss_error_box
expect_area_is refused "$E2E_WORK/session.png"
# A script, once the drawing has changes not saved: asked first.
click 300 100
screenshot changed
convert "$E2E_WORK/changed.png" -crop "631x435+$WIN_X+$WIN_Y" +repage "$E2E_WORK/changed-area.png"
cp "$scripts/curve_drag.fig" "$E2E_WORK/other.fig"
open_through_dialog "$E2E_WORK/other.fig"
wait_for_error_box
error_box_text | grep -q "not saved" || fail "no question before losing changes: $(error_box_text)"
dismiss_error_box Escape
expect_area_is kept "$E2E_WORK/changed-area.png"
open_through_dialog "$E2E_WORK/other.fig"
wait_for_error_box
dismiss_error_box alt+o
expect_area_plays "$E2E_WORK/other.fig" other
# Saved now, so the next one opens without a question.
save_through_dialog "$E2E_WORK/other-session.fig"
open_through_dialog "$E2E_WORK/lecture.fig"
expect_no_error_box "opening once the session is saved"
expect_area_is lecture-again "$E2E_WORK/lecture.png"
echo "Ctrl+O refuses a malformed script, asks before losing changes, and plays the script"
expect_clean_exit
