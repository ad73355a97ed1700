#!/usr/bin/env bash
# What marovel-figure does to a file that is there: its permission bits kept,
# a symbolic link written through, a read-only file refused, every name of a
# file with several written; names as long as the folder takes; and never a
# temporary file left beside it.
# Usage: figure_files_test.sh <marovel-figure> <scripts folder>
set -euo pipefail
figure=$(realpath "$1")
work=$(mktemp -d)
chmod 777 "$work" # for the user that some writes run as
trap 'rm -rf "$work"' EXIT
# The tree may lie where that user cannot read: the script is copied beside
# the outputs.
script=$work/curve_drag.fig
cp "$(realpath "$2")/curve_drag.fig" "$script" && chmod 644 "$script"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs marovel-figure on the script, as `user` (nobody, or root itself);
# sets STATUS and ERR.
run() { # user, output
    local as=()
    [ "$1" = nobody ] && [ "$(id -u)" -eq 0 ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    STATUS=0
    "${as[@]}" "$figure" "$script" -o "$2" 2>"$work/err" || STATUS=$?
    ERR=$(cat "$work/err")
}

is_png() { [ "$(head -c 4 "$1" | tail -c 3)" = PNG ]; }

cd "$work"
mkdir real links
printf 'before' >mode.png && chmod 600 mode.png
printf 'before' >real/linked.png && chmod 640 real/linked.png && ln -s ../real/linked.png links/linked.png
ln -s ../real/new.png links/dangling.png
printf 'before' >real/named.png && ln real/named.png links/named.png
long=$(printf 'n%.0s' {1..251}).png # 255 bytes
printf 'before' >"$long"
printf 'before' >read-only.png && chmod 444 read-only.png
printf 'before' >theirs.png # root's, which nobody may not write

# user | output | status | message | what must hold afterwards
cases=(
    "me|mode.png|0||is_png mode.png && [ \"\$(stat -c %a mode.png)\" = 600 ]"
    "me|links/linked.png|0||is_png real/linked.png && [ \"\$(readlink links/linked.png)\" = ../real/linked.png ] && [ \"\$(stat -c %a real/linked.png)\" = 640 ]"
    "me|links/dangling.png|0||is_png real/new.png && [ -L links/dangling.png ]"
    "me|links/named.png|0||is_png real/named.png && [ real/named.png -ef links/named.png ]"
    "me|$long|0||is_png $long"
    "me|read-only.png|1|cannot write read-only.png: Permission denied|[ \"\$(cat read-only.png)\" = before ]"
    "nobody|theirs.png|1|cannot write theirs.png: Permission denied|[ \"\$(cat theirs.png)\" = before ]"
)
for case in "${cases[@]}"; do
    IFS='|' read -r user output status message holds <<<"$case"
    [ "$user" = nobody ] && [ "$(id -u)" -ne 0 ] && continue # no other user to be
    run "$user" "$output"
    [ "$STATUS" -eq "$status" ] || fail "$output: status $STATUS, expected $status ($ERR)"
    [ "$ERR" = "${message:+marovel-figure: $message}" ] || fail "$output: \"$ERR\""
    eval "$holds" || fail "$output: not as expected afterwards: $holds"
done
[ -z "$(find . -name '.marovel-*')" ] || fail "a temporary file was left"

# A signal while the figure is being written: the command ends by it with
# the old output whole and no temporary file. The command is stopped as soon
# as its temporary file appears and signalled only if the file is still
# there, so the signal comes during the write; a write that outran the stop
# is tried again. Thousands of curves that all show make a figure of
# megabytes.
awk 'BEGIN {
    srand(7)
    for (i = 0; i < 3000; i++) {
        printf "points"
        for (k = 0; k < 4; k++) printf " %d,%d", int(rand() * 631), int(rand() * 435)
        print "\npress Draw Bézier curve"
        for (k = 0; k < 4; k++) print "press Clear last point"
    }
}' >curves.fig
# R running, T stopped, Z ended, ...; a process the shell has already reaped
# has no entry left, and has ended too.
state() { cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null || echo Z; }
signal_at_write() { # signal; sets CAUGHT, STATUS and ERR
    printf 'before' >signalled.svg
    # A command started in the background ignores SIGINT unless told not to.
    env --default-signal "$figure" curves.fig -o signalled.svg 2>"$work/err" &
    local pid=$!
    until compgen -G '.marovel-*' >/dev/null || [ "$(state "$pid")" = Z ]; do :; done
    kill -STOP "$pid" 2>/dev/null || true # unless it has ended already
    until [[ $(state "$pid") == [TZ] ]]; do :; done
    CAUGHT=0
    if compgen -G '.marovel-*' >/dev/null; then
        CAUGHT=1
        kill "-$1" "$pid"
    fi
    kill -CONT "$pid" 2>/dev/null || true
    STATUS=0
    { wait "$pid" || STATUS=$?; } 2>/dev/null # the shell's word on the signal
    ERR=$(cat "$work/err")
}
for signal in TERM INT HUP; do
    for attempt in $(seq 10); do
        signal_at_write "$signal"
        [ "$CAUGHT" -eq 1 ] && break
        [ "$attempt" -lt 10 ] || fail "SIG$signal: every write outran the stop"
    done
    [ "$STATUS" -eq $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal at the write: status $STATUS ($ERR)"
    [ -z "$ERR" ] || fail "SIG$signal at the write: \"$ERR\""
    [ "$(cat signalled.svg)" = before ] || fail "SIG$signal at the write changed the output"
    [ -z "$(find . -name '.marovel-*')" ] || fail "SIG$signal at the write left a temporary file"
done
echo "marovel-figure: modes, links, read-only files, long names and signals at the write as expected"
