#!/usr/bin/env bash
# The real program in a terminal: with the default settings the main menu
# names the game as "TIX  6 /49"; WINNINGS, chosen by keys and by a click,
# shows that there is no Pick 6 LOG file and comes back to the menu; Esc ends
# the run with status 0 and SIGTERM with 128 + 15, both with the shell's
# screen back.
set -u
export LC_ALL=C.UTF-8  # row texts are cut by characters, not bytes
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"
e2e_write_settings

row() { e2e_screen | sed -n "${1}p"; }

# The menu items stand from column 33 of rows 17 to 22.
assert_menu() {
    local items=("TIX  6 /49" "SETUP" "WINNINGS" "UTILITY" "HELP (F1)" "QUIT (Esc)")
    local i text line
    for i in 0 1 2 3 4 5; do
        line="$(row $((17 + i)))"
        text="${line:32:15}"
        [ "$text" = "$(printf ' %-14s' "${items[$i]}")" ] ||
            e2e_fail "menu item $((i + 1)) reads '$text'"
    done
}

assert_no_log_message() {
    e2e_wait_for "No Saved Pick 6 LOG Files"
    local line
    line="$(row 19)"
    [ "${line:27:25}" = "No Saved Pick 6 LOG Files" ] || e2e_fail "the message is not centred on row 19"
    line="$(row 21)"
    [ "${line:27:26}" = "Strike any key to continue" ] || e2e_fail "no continue prompt on row 21"
}

e2e_start
e2e_wait_for "M E N U"
assert_menu
e2e_screen | grep -qF "Lottery Ticket Manager" || e2e_fail "no title behind the menu"

# WINNINGS by keys.
e2e_keys_slowly Down Down Enter
assert_no_log_message
e2e_keys_slowly Space
e2e_wait_for "QUIT (Esc)"
e2e_screen | grep -qF "No Saved Pick" && e2e_fail "the message stayed after a key"
assert_menu

# WINNINGS by a click on its item.
e2e_click 19 40
assert_no_log_message
e2e_keys_slowly Space
e2e_screen | grep -qF "No Saved Pick" && e2e_fail "the message stayed after a key"
assert_menu

e2e_keys_slowly Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "Esc ended the run with status $status"
e2e_assert_restored
e2e_stop

# A SIGTERM at the main menu gives the terminal back as well.
e2e_start
e2e_wait_for "M E N U"
e2e_signal TERM
status=$(e2e_wait_exit)
[ "$status" = 143 ] || e2e_fail "SIGTERM ended the run with status $status, not 128 + 15"
e2e_assert_restored

echo "PASS: the main menu, WINNINGS without LOG files by key and click, Esc and SIGTERM"
