#!/usr/bin/env bash
# The real program in a terminal: save 100 tickets of Pick 6 of 1 to 49,
# open DRAW HISTORY from WINNINGS, import an operator's CSV file, use its
# newest draw (the first ticket's numbers), run Check All and Check Every
# Draw, then Every Possible Draw with its progress bar and figures; then in
# a Pick 7 of 1 to 99 game Esc stops the estimate at once.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"
e2e_write_settings

# Generates count tickets on the tickets screen and saves them on the way out.
generate_tickets() {
    e2e_keys_slowly Enter
    e2e_wait_for "T I C K E T S"
    e2e_keys_slowly g
    e2e_wait_for "GENERATE TICKETS"
    e2e_type "$1"$'\r'
    e2e_wait_for "of $1 "
    e2e_keys_slowly q
    e2e_wait_for "Want to save all Logged Tickets in:"
    e2e_keys_slowly y
    e2e_wait_for "M E N U"
}

# WINNINGS on the one LOG file, the numbers left empty, then DRAW HISTORY.
open_history() {
    e2e_keys_slowly Down Down Enter
    e2e_wait_for "C H E C K    W I N N I N G S"
    e2e_wait_for "Enter File Name"
    e2e_keys_slowly F2
    e2e_wait_for "$1"
    e2e_keys_slowly Enter
    e2e_wait_for "Please enter the Winning Pick"
    e2e_keys_slowly Escape
    e2e_wait_for "History"
    e2e_keys_slowly h
    e2e_wait_for "D R A W    H I S T O R Y"
}

# No to the printer, then back through the winnings screen and the menu to the shell.
leave_run() {
    local status
    e2e_keys_slowly n
    e2e_keys_slowly Escape
    e2e_wait_for "C H E C K    W I N N I N G S"
    e2e_keys_slowly q
    e2e_wait_for "M E N U"
    e2e_keys_slowly Escape
    status=$(e2e_wait_exit)
    [ "$status" = 0 ] || e2e_fail "Esc ended the run with status $status"
}

e2e_start
e2e_wait_for "M E N U"
generate_tickets 100
log="$E2E_WORK/6-TIX.LOG"
[ -f "$log" ] || e2e_fail "no 6-TIX.LOG was saved"
# The first ticket: a 7-byte header, then 1000 values of each of the 6 places.
values=$(od -An -v -t d2 -j 7 "$log" | tr -s ' \n' '\n' | grep -v '^$')
read -r -a first <<<"$(echo "$values" | awk '{ v[NR] = $1 } END {
    for (k = 0; k < 6; ++k) printf "%d ", v[k * 1000 + 1] }')"
csv=$(IFS=,; echo "${first[*]}")

# A UK-style result file: a header, the date, six balls, the bonus ball, the
# ball set, the machine and the draw number; the newest draw is the first ticket.
printf 'DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set,Machine,DrawNumber\r\n' \
    >"$E2E_WORK/ZRESULTS.CSV"
printf '19-Dec-2026,%s,49,4,Arthur,3001\r\n' "$csv" >>"$E2E_WORK/ZRESULTS.CSV"
printf '16-Dec-2026,1,2,3,4,5,6,7,3,Arthur,3000\r\n' >>"$E2E_WORK/ZRESULTS.CSV"
printf '12-Dec-2026,10,20,30,40,41,42,43,2,Merlin,2999\r\n' >>"$E2E_WORK/ZRESULTS.CSV"

open_history 6-TIX.LOG
e2e_wait_for "D6-49.TXT   0 Draws Stored"
# The numbers were left empty: Add refuses them.
e2e_keys_slowly a
e2e_wait_for "Not added: the winning numbers are not complete"
e2e_keys_slowly i
e2e_wait_for "ZRESULTS.CSV"
e2e_keys_slowly End Enter
e2e_wait_for "ZRESULTS.CSV: 3 Found, 3 New"
e2e_wait_for "D6-49.TXT   3 Draws Stored"
head -1 "$E2E_WORK/D6-49.TXT" | grep -q '^2026-12-12,10,20,30,40,41,42' ||
    e2e_fail "the draws file does not start with the oldest draw"

# Use: the newest draw, chosen first, becomes the winning numbers.
e2e_keys_slowly u
e2e_wait_for "C H E C K    W I N N I N G S"
e2e_wait_for "Ticket Number"
e2e_wait_for "Speed Search"
e2e_screen | grep -qF "6 out of 6" || e2e_fail "ticket 1 does not match its own draw"

e2e_keys_slowly c
e2e_wait_for "CHECK ALL TICKETS"
e2e_keys_slowly n
e2e_wait_for "Total Winning Ticket"
e2e_keys_slowly Space

# Check Every Draw: the newest draw has at least ticket 1 as a winner.
e2e_keys_slowly h
e2e_wait_for "D R A W    H I S T O R Y"
e2e_keys_slowly c
e2e_wait_for "Every Stored Draw Checked Against 6-TIX.LOG"
e2e_screen | grep -qE "Draws Checked +3 " || e2e_fail "not every stored draw was checked"
e2e_screen | grep -qE "Best Match +6 of 6" || e2e_fail "the best match is not the first ticket's"
e2e_keys_slowly n
e2e_wait_for "D6-49.TXT   3 Draws Stored"

# Every Possible Draw: the figures, and under them the bar, full, with the
# time the run took (the bar while it runs is shown by the estimate below).
e2e_keys_slowly e
e2e_wait_for "Possible draws: 13,983,816"
e2e_screen | grep -qE "^ *█{40} 100 %  in +[0-9.]+ s" || e2e_fail "no full progress bar under the figures"
e2e_screen | grep -qE "Best match 6 of 6: [0-9]" || e2e_fail "no best match figures"
e2e_screen | grep -qF "Guarantee: " || e2e_fail "no guarantee"
leave_run
e2e_stop

# Pick 7 of 1 to 99: too many draws to judge each, so random draws; Esc
# during the estimate stops it at once.
printf 'TIX\r\n7 1 99\r\n101\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n' >"$E2E_WORK/VARNEK.SET"
e2e_start
e2e_wait_for "M E N U"
generate_tickets 1000
open_history 7-TIX.LOG
# Esc follows the E at once, while the estimate runs; the figures shown are
# those of the sample so far, marked as stopped, and the bar stopped short.
e2e_keys e
e2e_keys_now Escape
e2e_wait_for "Estimated Over Random Draws for 7-TIX.LOG"
e2e_wait_for "Send the figures to the printer?"
e2e_screen | grep -qF "Stopped by Esc: the figures of the draws judged so far" ||
    e2e_fail "the estimate was not stopped by Esc"
e2e_screen | grep -qE "█{40} 100 %" && e2e_fail "the estimate ran to its end"
e2e_screen | grep -qE "[█░]{40} +[0-9]+ %  in +[0-9.]+ s" || e2e_fail "no progress bar"
leave_run
e2e_assert_restored

echo "PASS: import, Use, Check All, Check Every Draw and Every Possible Draw; Esc stops an estimate"
