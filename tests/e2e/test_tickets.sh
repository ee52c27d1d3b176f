#!/usr/bin/env bash
# The tickets screen in a terminal: open it from the main menu, generate 5
# tickets, quit and save; 6-TIX.LOG then holds those 5 tickets.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"
e2e_write_settings

# Keys typed while the program is busy are thrown away, so each key waits
# for what it leads to.
e2e_start
e2e_wait_for "M E N U"
e2e_keys Enter
e2e_wait_for "T I C K E T S"
e2e_wait_for "Generate Tickets"
e2e_keys G
e2e_wait_for "Enter Total Tickets to LOG"
e2e_type 5
e2e_wait_for "LOG 5"
e2e_keys Enter
e2e_wait_for "Number 5    of 5"
e2e_wait_for "Generate Tickets"
shown=$(e2e_screen | sed -n 6p | awk -F'│' '{print $4}')
e2e_keys Q
e2e_wait_for "Want to save all Logged Tickets in:"
e2e_wait_for "Answer YES to save all changes."
e2e_keys Y
e2e_wait_for "M E N U"
e2e_keys Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "the run ended with status $status"
e2e_assert_restored

log="$E2E_WORK/6-TIX.LOG"
[ -f "$log" ] || e2e_fail "no 6-TIX.LOG was written"
size=$(wc -c <"$log")
[ "$size" -eq 12007 ] || e2e_fail "6-TIX.LOG has $size bytes, not 7 + 6 x 2000"

# Header: marker 0xFD, two ignored words, the length word 12000.
read -r -a head <<<"$(od -A n -t u1 -N 7 -v "$log")"
[ "${head[0]}" = 253 ] || e2e_fail "the first byte is ${head[0]}, not 0xFD"
length=$((head[5] + 256 * head[6]))
[ "$length" = 12000 ] || e2e_fail "the length word is $length"

# Data: 1000 values of position 1, then 1000 of position 2, ... (16-bit, little-endian).
read -r -a words <<<"$(od -A n -t u2 --endian=little -j 7 -v "$log" | tr -s ' \n' '  ')"
[ "${#words[@]}" = 6000 ] || e2e_fail "read ${#words[@]} values"
value() { echo "${words[$((($2 - 1) * 1000 + $1 - 1))]}"; }
for t in 1 2 3 4 5; do
    prev=0
    for k in 1 2 3 4 5 6; do
        v=$(value $t $k)
        [ "$v" -ge 1 ] && [ "$v" -le 49 ] || e2e_fail "ticket $t position $k holds $v"
        [ "$v" -gt "$prev" ] || e2e_fail "ticket $t is not in ascending order"
        prev=$v
    done
done
[ "$(value 6 1)" = 65535 ] || e2e_fail "no end mark (-1) after ticket 5: $(value 6 1)"

# The ticket shown last on the screen is ticket 5 of the file.
expected=""
for k in 1 2 3 4 5 6; do expected+=$(printf '%4d' "$(value 5 $k)"); done
# shellcheck disable=SC2086 # word splitting evens out the blanks
[ "$(echo $shown)" = "$(echo $expected)" ] ||
    e2e_fail "the screen showed [$shown], the file holds [$expected] as ticket 5"

echo "PASS: 5 generated tickets saved in 6-TIX.LOG"
