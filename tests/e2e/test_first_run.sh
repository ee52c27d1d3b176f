#!/usr/bin/env bash
# The first run in an empty folder: the welcome page, then the setup screen
# before the main menu, which refuses Esc and writes VARNEK.SET on the key
# after the current setup; the next run reads it and starts at the main menu.
set -u
export LC_ALL=C.UTF-8  # row texts are cut by characters, not bytes
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"

row() { e2e_screen | sed -n "${1}p"; }

e2e_start
e2e_wait_for "W E L C O M E"
e2e_screen | grep -qF "S E T U P" && e2e_fail "the setup screen came before the welcome page"
e2e_keys_slowly Space
e2e_wait_for "S E T U P"
e2e_wait_for "Enter File Name"
e2e_screen | grep -qF "M E N U" && e2e_fail "the main menu came before the setup screen"

# Without a settings file Esc does not leave.
e2e_keys_slowly Escape
e2e_wait_for "Enter File Name"
e2e_keys_slowly L U C K Enter
e2e_wait_for "Choose a Lottery Game"
e2e_keys_slowly Escape
e2e_wait_for "Choose a Lottery Game"
e2e_keys_slowly 5
e2e_wait_for "PICK 5 number 39"
e2e_keys_slowly Enter
e2e_wait_for "THIS IS THE CURRENT SETUP"
line="$(row 14)"
[ "${line:20:10}" = "5-LUCK.LOG" ] || e2e_fail "row 14 names '${line:20:10}', not 5-LUCK.LOG"
line="$(row 15)"
[ "${line:20:23}" = "Pick 5 (1 to 39) Sorted" ] || e2e_fail "row 15 reads '${line:20:23}'"
e2e_screen | grep -qF "Strike any key to continue" || e2e_fail "no continue prompt"
[ -e "$E2E_WORK/VARNEK.SET" ] && e2e_fail "VARNEK.SET was written before the key"

e2e_keys_slowly Space
e2e_wait_for "M E N U"
line="$(row 17)"
[ "${line:32:15}" = " LUCK  5 /39   " ] || e2e_fail "menu item 1 reads '${line:32:15}'"

[ -f "$E2E_WORK/VARNEK.SET" ] || e2e_fail "no VARNEK.SET was written"
expected="$(printf 'LUCK\r\n5 1 39\r\n101\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n' | od -c)"
[ "$(od -c <"$E2E_WORK/VARNEK.SET")" = "$expected" ] ||
    e2e_fail "VARNEK.SET holds: $(od -c <"$E2E_WORK/VARNEK.SET")"

e2e_keys_slowly Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "Esc ended the run with status $status"
e2e_assert_restored
e2e_stop

# The next run reads the file: straight to the main menu with that game.
e2e_start
e2e_wait_for "M E N U"
e2e_screen | grep -qF "S E T U P" && e2e_fail "the setup screen opened with a settings file"
line="$(row 17)"
[ "${line:32:15}" = " LUCK  5 /39   " ] || e2e_fail "menu item 1 reads '${line:32:15}' on the next run"
e2e_keys_slowly Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "the next run ended with status $status"
e2e_assert_restored

echo "PASS: the first run goes through setup, writes VARNEK.SET and the next run reads it"
