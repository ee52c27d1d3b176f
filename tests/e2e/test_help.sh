#!/usr/bin/env bash
# Help in a terminal: the help file installed beside the program is found
# from another folder. F1 in the Generate dialog shows the PICKING TICKETS
# page with its first line, a key sweeps the tickets screen back whole; F1
# on the tickets screen opens the topic menu and Esc brings the screen back.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"
e2e_write_settings

e2e_start
e2e_wait_for "M E N U"
e2e_keys Enter
e2e_wait_for "Generate Tickets"
e2e_keys G
e2e_wait_for "Enter Total Tickets to LOG"
e2e_wait_idle
before=$(e2e_screen)
e2e_keys F1
e2e_wait_for "» PICKING TICKETS «"
e2e_wait_for "The tickets screen: the work ticket panel on the left"
e2e_wait_for "Strike any key to continue"
e2e_keys x
# The sweep takes 69 ticks, just under 4 seconds.
i=0
until [ "$(e2e_screen)" = "$before" ]; do
    [ $i -ge 100 ] && e2e_fail "the Generate dialog did not come back whole"
    sleep 0.1
    i=$((i + 1))
done
# The last step's screen shows just before the program waits again.
e2e_wait_idle
e2e_keys Escape
e2e_wait_for "Generate Tickets"
e2e_wait_idle
before=$(e2e_screen)
e2e_keys F1
e2e_wait_for "H E L P"
e2e_wait_for "QUIT HELP (Esc)"
e2e_keys Escape
i=0
until [ "$(e2e_screen)" = "$before" ]; do
    [ $i -ge 50 ] && e2e_fail "the tickets screen did not come back whole"
    sleep 0.1
    i=$((i + 1))
done
e2e_wait_idle
[ ! -e "$E2E_WORK/VARNEK.HLP" ] || e2e_fail "an empty VARNEK.HLP was left in the working folder"
e2e_keys q
e2e_wait_for "M E N U"
e2e_keys Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "the run ended with status $status"
e2e_assert_restored
echo "PASS: help pages and the topic menu come and go over the tickets screen"
