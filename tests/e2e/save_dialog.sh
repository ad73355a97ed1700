# The save dialog of Ctrl+S in the real window: it asks before it replaces
# a file, and asks about the very file it writes. A name typed without an
# extension gets the chosen format's before the question: "precious" with
# precious.png there asks about precious.png, and No leaves it; "full" with
# a file "full" there asks nothing and writes full.png, leaving "full".
source "$(dirname "$0")/../support/e2e.sh"
use_sanitizer_options
export HOME=$E2E_WORK/home # the dialog opens in its Pictures folder
pictures=$HOME/Pictures
mkdir -p "$pictures"
printf 'precious\n' >"$pictures/precious.png"
printf 'full\n' >"$pictures/full"
start_app_with_selectable_messages "$1"
click_points "100 300" "200 100" "400 120"

save_windows() { xdotool search --onlyvisible --name '^Save figure$' 2>/dev/null || true; }

# Waits until $1 windows captioned "Save figure" show.
wait_for_save_windows() {
    for _ in $(seq 100); do
        [ "$(save_windows | wc -l)" -eq "$1" ] && { sleep 0.3; return; }
        sleep 0.1
    done
    fail "$(save_windows | wc -l) windows captioned \"Save figure\" show, expected $1"
}

# Ctrl+S, then $1 typed as the file's name and Return.
type_into_dialog() {
    xdotool windowfocus "$MAIN_WINDOW"
    sleep 0.2
    xdotool key ctrl+s
    wait_for_save_windows 1
    DIALOG=$(save_windows)
    xdotool key ctrl+a
    xdotool type --delay 30 "$1"
    sleep 0.2
    xdotool key Return
}

# The dialog's question whether to replace a file: its text, then key $1.
answer_question() {
    wait_for_save_windows 2
    ERROR_BOX=$(save_windows | grep -vx "$DIALOG")
    QUESTION=$(error_box_text)
    xdotool windowfocus "$ERROR_BOX"
    sleep 0.2
    xdotool key "$1"
}

asked="precious.png already exists.
Do you want to replace it?"
type_into_dialog precious
answer_question Escape # No
[ "$QUESTION" = "$asked" ] || fail "the dialog asked \"$QUESTION\""
wait_for_save_windows 1
[ "$(cat "$pictures/precious.png")" = precious ] || fail "No replaced precious.png"
xdotool windowfocus "$DIALOG"
sleep 0.2
xdotool key Return # the same name again, and Yes
answer_question y
[ "$QUESTION" = "$asked" ] || fail "the dialog asked \"$QUESTION\" the second time"
wait_for_save_windows 0
[ "$(identify -format '%w %h' "$pictures/precious.png")" = "631 435" ] ||
    fail "Yes did not replace precious.png with the figure"
echo "precious: asked about precious.png; No kept it, Yes replaced it"

type_into_dialog full
wait_for_save_windows 0
[ "$(cat "$pictures/full")" = full ] || fail "the file \"full\" changed"
[ "$(identify -format '%w %h' "$pictures/full.png")" = "631 435" ] || fail "full.png is not the figure"
echo "full: no question, full.png written, \"full\" left as it was"
expect_clean_exit
