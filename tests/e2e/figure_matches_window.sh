# marovel-figure makes the window's figure: each script is played in the
# real window with xdotool, and the drawing area of the screenshot equals,
# pixel for pixel, the PNG that marovel-figure writes from the same script.
# The error boxes it reports are the ones the window shows.
source "$(dirname "$0")/../support/e2e.sh"
use_sanitizer_options
program=$1
figure=$(dirname "$program")/marovel-figure
scripts=$(dirname "$0")/../figure/scripts

# A blank spot of the panel: the pointer waits there between actions, so
# that each click reaches the drawing area with one move, as in a script.
park() { pointer_to 695 310; }

# The drag of a script: press at the first point, STEPS moves, release at
# the last. Every step must move the pointer, or the window sees no move.
drag_in_window() {
    local x0=$1 y0=$2 x1=$3 y1=$4 steps=${5:-10} i
    park
    press "$x0" "$y0"
    for ((i = 1; i <= steps; i++)); do
        pointer_to $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
    done
    release "$x1" "$y1"
}

# The field of a script: select all and delete, then type the text.
field_in_window() {
    click_control editdiscrim
    xdotool key ctrl+a BackSpace
    [ -z "$1" ] || xdotool type --delay 50 "$1"
    sleep 0.1
}

# Plays script $1 in the window. Runs of one button are pressed in quick
# succession; after a line that marovel-figure reported an error for, the
# box must show that message, and is closed.
play_in_window() {
    local script=$1 number=0 line action rest point pending="" count=0
    declare -A errors=()
    while IFS= read -r line; do
        errors[${line%%:*}]=${line#*: }
    done < <(grep '^line ' "$E2E_WORK/figure.log" | sed 's/^line //')
    flush_presses() {
        [ "$count" -eq 0 ] && return
        if [ "$count" -eq 1 ]; then click_control "$pending"; else click_control_times "$pending" "$count"; fi
        count=0
    }
    while IFS= read -r line || [ -n "$line" ]; do
        number=$((number + 1))
        line=${line%%#*}
        read -r action rest <<<"$line" || true
        [ -n "$action" ] || continue
        if [ "$action" = press ] && { [ "$count" -eq 0 ] || [ "$rest" = "$pending" ]; } &&
            [ -z "${errors[$number]:-}" ]; then
            pending=$rest
            count=$((count + 1))
            continue
        fi
        flush_presses
        case $action in
            click) park; click $rest ;;
            drag) drag_in_window $rest ;;
            press) click_control "$rest" ;;
            field) field_in_window "$rest" ;;
            points) for point in $rest; do park; click "${point%,*}" "${point#*,}"; done ;;
            *) fail "$script:$number: no such action" ;;
        esac
        if [ -n "${errors[$number]:-}" ]; then
            wait_for_error_box
            expect_error_box "${errors[$number]}"
            dismiss_error_box
        fi
    done <"$script"
    flush_presses
    park
}

for script in "$scripts"/drag.fig "$scripts"/discriminant.fig "$scripts"/error.fig \
    "$scripts"/many_points.fig; do
    name=$(basename "$script" .fig)
    "$figure" "$script" -o "$E2E_WORK/$name-figure.png" 2>"$E2E_WORK/figure.log"
    start_app_with_selectable_messages "$program"
    play_in_window "$script"
    screenshot "$name-window"
    convert "$E2E_WORK/$name-window.png" -crop "631x435+$WIN_X+$WIN_Y" +repage \
        "$E2E_WORK/$name-area.png"
    differing=$(compare -metric AE "$E2E_WORK/$name-area.png" "$E2E_WORK/$name-figure.png" null: 2>&1) ||
        true
    [ "$differing" = 0 ] || fail "$name: $differing pixels of the window differ from marovel-figure's PNG"
    echo "$name: the window and marovel-figure agree, pixel for pixel"
    expect_clean_exit
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    E2E_PIDS=()
done
