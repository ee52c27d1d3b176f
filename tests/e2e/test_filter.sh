#!/usr/bin/env bash
# The real program in a terminal: make an Every Number In filter of 7 and 13,
# generate ten tickets, see "10 FILTERED TICKETS", browse every filtered
# ticket and find both numbers in each; the saved LOG file agrees.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"
e2e_write_settings

# The numbers of the ticket shown in the logged-ticket panel (row 6).
shown_ticket() { e2e_screen | sed -n 6p | grep -o '[0-9]\+' | tr '\n' ' '; }

# The shown ticket's number (row 4: "Number n of count").
shown_number() { e2e_screen | sed -n 4p | grep -o '[0-9]\+' | head -n 1; }

holds() { case " $1 " in *" $2 "*) return 0 ;; esac; return 1; }

e2e_start
e2e_wait_for "M E N U"
e2e_keys_slowly Enter
e2e_wait_for "T I C K E T S"

# MAKE A FILTER: Every Number, then mark 7 (six down from 1) and 13 (the next
# column holds 8 to 14: Right to 14, Up to 13), then In Filter.
e2e_keys_slowly m
e2e_wait_for "Specify the Filtered Tickets to contain"
e2e_keys_slowly e
e2e_wait_for "EVERY NUMBER FILTER"
e2e_keys_slowly Down Down Down Down Down Down Space Right Up Space
e2e_wait_for "Total Marked 2"
e2e_keys_slowly i
e2e_wait_for " 0 FILTERED TICKETS"

e2e_keys_slowly g
e2e_wait_for "GENERATE FILTERED TICKETS"
e2e_type $'10\r'  # a field keeps keys typed at full speed
e2e_wait_for " 10 FILTERED TICKETS" 30

# Browse the ten filtered tickets, one step at a time, all the way round.
numbers=""
for step in $(seq 1 10); do
    ticket=$(shown_ticket)
    set -- $ticket
    [ $# = 6 ] || e2e_fail "the shown ticket is not six numbers: '$ticket'"
    holds "$ticket" 7 || e2e_fail "ticket '$ticket' does not hold 7"
    holds "$ticket" 13 || e2e_fail "ticket '$ticket' does not hold 13"
    numbers="$numbers $(shown_number)"
    e2e_keys_slowly Up
done
distinct=$(echo $numbers | tr ' ' '\n' | sort -un | wc -l)
[ "$distinct" = 10 ] || e2e_fail "browsing showed tickets$numbers, not ten different ones"

# Quit with saving; every ticket in the LOG file holds 7 and 13.
e2e_keys_slowly q
e2e_wait_for "Want to save all Logged Tickets in:"
e2e_keys_slowly y
e2e_wait_for "M E N U"
log="$E2E_WORK/6-TIX.LOG"
[ -f "$log" ] || e2e_fail "no 6-TIX.LOG was saved"
values=$(od -An -v -t d2 -j 7 "$log" | tr -s ' \n' '\n' | grep -v '^$')
bad=$(echo "$values" | awk '{ v[NR] = $1 } END {
    n = 0
    for (t = 1; t <= 1000 && v[t] != -1; ++t) {
        ++n; has7 = 0; has13 = 0
        for (k = 0; k < 6; ++k) { if (v[k * 1000 + t] == 7) has7 = 1; if (v[k * 1000 + t] == 13) has13 = 1 }
        if (!has7 || !has13) print "ticket " t " lacks a marked number"
    }
    if (n != 10) print n " tickets were saved, not 10"
}')
[ -z "$bad" ] || e2e_fail "$bad"

e2e_keys_slowly Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "Esc ended the run with status $status"
e2e_assert_restored
echo "PASS: an Every Number In filter of 7 and 13 steers all ten generated tickets"
