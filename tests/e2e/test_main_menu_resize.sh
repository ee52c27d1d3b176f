#!/usr/bin/env bash
# The real program in a terminal: shrinking the terminal below 80x25 at the
# main menu asks for a larger one; growing it back shows the title and the
# menu as they were, and the menu still works.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"
e2e_write_settings

e2e_start
e2e_wait_for "M E N U"
e2e_wait_for "QUIT (Esc)"
e2e_wait_idle
# Row 24 holds the clock, which may turn over meanwhile.
before="$(e2e_screen | sed -n 1,23p)"

tmux -L "$E2E_SOCKET" resize-window -t e2e -x 70 -y 20
e2e_wait_for "80 x 25"
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 80 -y 25
e2e_wait_for "M E N U"
e2e_wait_for "QUIT (Esc)"
e2e_wait_idle
after="$(e2e_screen | sed -n 1,23p)"
[ "$after" = "$before" ] || e2e_fail "the screen differs after the resize"
e2e_screen | sed -n 24p | grep -q "[ap]\.m\." || e2e_fail "the clock line did not come back"

# The menu goes on: WINNINGS still answers, and Esc still ends the run.
e2e_keys_slowly Down Down Enter
e2e_wait_for "No Saved Pick 6 LOG Files"
e2e_keys_slowly Space Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "Esc ended the run with status $status"
e2e_assert_restored

echo "PASS: a resize below 80x25 and back leaves the main menu intact"
