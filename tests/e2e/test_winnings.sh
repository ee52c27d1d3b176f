#!/usr/bin/env bash
# The real program in a terminal: generate and save ten tickets, open
# WINNINGS, pick the LOG file from the F2 list, type the numbers of the first
# ticket as the winning numbers, run Check All and read its result line. The
# expected count is worked out from the saved LOG file itself.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"
e2e_write_settings

e2e_start
e2e_wait_for "M E N U"

# Generate ten tickets and save them as 6-TIX.LOG on the way out.
e2e_keys_slowly Enter
e2e_wait_for "T I C K E T S"
e2e_keys_slowly g
e2e_wait_for "GENERATE TICKETS"
e2e_type $'10\r'  # a field keeps keys typed at full speed
e2e_wait_for "of 10 "
e2e_keys_slowly q
e2e_wait_for "Want to save all Logged Tickets in:"
e2e_keys_slowly y
e2e_wait_for "M E N U"
log="$E2E_WORK/6-TIX.LOG"
[ -f "$log" ] || e2e_fail "no 6-TIX.LOG was saved"

# The LOG file: a 7-byte header, then 1000 values of each of the 6 places.
values=$(od -An -v -t d2 -j 7 "$log" | tr -s ' \n' '\n' | grep -v '^$')
read -r -a winning <<<"$(echo "$values" | awk '{ v[NR] = $1 } END {
    for (k = 0; k < 6; ++k) printf "%d ", v[k * 1000 + 1] }')"
expected=$(echo "$values" | awk -v draw="${winning[*]}" '{ v[NR] = $1 } END {
    split(draw, d, " ")
    for (k in d) drawn[d[k]] = 1
    winners = 0
    for (t = 1; t <= 1000 && v[t] != -1; ++t) {
        m = 0
        for (k = 0; k < 6; ++k) if (v[k * 1000 + t] in drawn) ++m
        if (m >= 3) ++winners
    }
    print winners
}')
[ "$expected" -ge 1 ] || e2e_fail "the first ticket should win against its own numbers"

# WINNINGS: F2 lists the Pick 6 LOG files; Enter picks the one there is.
e2e_keys_slowly Down Down Enter
e2e_wait_for "C H E C K    W I N N I N G S"
e2e_wait_for "Enter File Name"
e2e_keys_slowly F2
e2e_wait_for "6-TIX.LOG"
e2e_keys_slowly Enter
e2e_wait_for "Please enter the Winning Pick 6 numbers"
e2e_screen | grep -qF "File : 6-TIX.LOG" || e2e_fail "the file information box is missing"
# The fields keep what is typed at full speed.
for n in "${winning[@]}"; do
    e2e_type "$n"$'\r'
done
e2e_keys_slowly Escape
e2e_wait_for "Ticket Number"
e2e_wait_for "Speed Search"

e2e_keys_slowly c
e2e_wait_for "CHECK ALL TICKETS"
e2e_keys_slowly n
e2e_wait_for "All Ticket Matches"
if [ "$expected" = 1 ]; then line="1 Total Winning Ticket"; else line="$expected Total Winning Tickets"; fi
e2e_wait_for "$line"
e2e_screen | grep -qE "(^| )$line( |$)" || e2e_fail "the result line is not: $line"

# Back to the main menu, and out.
e2e_keys_slowly x
e2e_keys_slowly q
e2e_wait_for "M E N U"
e2e_keys_slowly Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "Esc ended the run with status $status"
e2e_assert_restored

echo "PASS: Check All over the saved tickets reads: $line"
