#!/usr/bin/env bash
# LOAD TEXT FILE in a terminal: a text file of 25 tickets with mixed line
# ends opens on the tickets screen under a new LOG name, and Quit saves it.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"
e2e_write_settings

{
    for t in $(seq 1 25); do
        end=$'\r\n'
        [ $((t % 3)) = 1 ] && end=$'\n'
        [ $((t % 3)) = 2 ] && end=$'\r'
        printf 'numbers: %d,%d,%d,%d,%d,%d%s' $((t + 1)) $((t + 2)) $((t + 3)) $((t + 4)) $((t + 5)) $((t + 6)) "$end"
    done
} >"$E2E_WORK/numbers.txt"

e2e_start
e2e_wait_for "M E N U"
e2e_keys_slowly End Up Up Enter
e2e_wait_for "U T I L I T Y"
e2e_wait_for "QUIT UTILITY"
e2e_keys_slowly Down Down Down Down Enter
e2e_wait_for "LOAD PICK 6 TEXT FILE"
e2e_wait_for "numbers.txt"
e2e_keys Enter
e2e_wait_for "25 Pick 6 Tickets Found"
e2e_wait_for "in file: numbers.txt"
e2e_wait_for "Enter New FileName"
e2e_keys_slowly I M P Enter
e2e_wait_for "File: 6-IMP.LOG"
e2e_wait_for "Number 25   of 25"
e2e_wait_for "Generate Tickets"
# Ticket 25 as the panel shows it: 26 27 28 29 30 31.
e2e_screen | sed -n 6p | grep -q '26 .*27 .*28 .*29 .*30 .*31' ||
    e2e_fail "the current ticket is not the last imported one"
e2e_keys Q
e2e_wait_for "Want to save all Logged Tickets in:"
e2e_keys Y
e2e_wait_for "M E N U"
e2e_wait_for "IMP  6 /49"
e2e_keys Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "the run ended with status $status"
e2e_assert_restored

log="$E2E_WORK/6-IMP.LOG"
[ -f "$log" ] || e2e_fail "no 6-IMP.LOG was written"
size=$(wc -c <"$log")
[ "$size" -eq 12007 ] || e2e_fail "6-IMP.LOG has $size bytes, not 7 + 6 x 2000"
read -r -a words <<<"$(od -A n -t u2 --endian=little -j 7 -v "$log" | tr -s ' \n' '  ')"
value() { echo "${words[$((($2 - 1) * 1000 + $1 - 1))]}"; }
for t in 1 13 25; do
    for k in 1 2 3 4 5 6; do
        [ "$(value $t $k)" = $((t + k)) ] || e2e_fail "ticket $t position $k holds $(value $t $k)"
    done
done
[ "$(value 26 1)" = 65535 ] || e2e_fail "no end mark after ticket 25"
[ ! -e "$E2E_WORK/6-TIX.LOG" ] || e2e_fail "the game's own LOG file was written"
echo "PASS"
