#!/usr/bin/env bash
# The real program in a terminal: it draws its screen, ends on Esc with
# status 0, on SIGTERM and SIGINT with 128 + the signal (Ctrl-C is a key:
# test_terminal_fit.sh), and a crash signal still ends with the terminal given
# back as it was.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"
e2e_write_settings

e2e_start
e2e_wait_screen
e2e_keys Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "Esc ended the run with status $status"
e2e_assert_restored
e2e_stop

e2e_start
e2e_wait_screen
e2e_signal TERM
status=$(e2e_wait_exit)
[ "$status" = 143 ] || e2e_fail "SIGTERM ended the run with status $status, not 128 + 15"
e2e_assert_restored
e2e_stop

e2e_start
e2e_wait_screen
e2e_signal INT
status=$(e2e_wait_exit)
[ "$status" = 130 ] || e2e_fail "SIGINT ended the run with status $status, not 128 + 2"
e2e_assert_restored
e2e_stop

e2e_start
e2e_wait_screen
e2e_signal SEGV
status=$(e2e_wait_exit)
[ "$status" = 139 ] || e2e_fail "SIGSEGV ended the run with status $status, not 128 + 11"
e2e_assert_restored

echo "PASS: Esc, SIGTERM, SIGINT and SIGSEGV each end the run with the terminal restored"
