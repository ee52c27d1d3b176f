#!/usr/bin/env bash
# A first run in a folder that cannot be written: the setup's save fails with
# THE DISK IS WRITE PROTECTED, the setup screen comes again, Esc there leaves
# to the main menu with the game chosen for this run, and QUIT ends the run.
# The program runs as an unprivileged user, for whom a folder owned by root
# with mode 555 cannot be written (root could write it anyway).
set -u
export LC_ALL=C.UTF-8  # row texts are cut by characters, not bytes
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"

row() { e2e_screen | sed -n "${1}p"; }

program="$E2E_PROG"
chmod 711 "$E2E_TMP"
chmod 555 "$E2E_WORK"
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null 2>&1 || { echo "SKIP: setpriv is not installed"; exit 0; }
    # The user gets a home of its own, as a real one has, not root's.
    home="$E2E_TMP/home"
    mkdir "$home"
    chown 65534:65534 "$home"
    E2E_PROG="$(command -v env)"
    e2e_start HOME="$home" "$(command -v setpriv)" --reuid=65534 --regid=65534 --clear-groups \
        "$program"
else
    e2e_start
fi

e2e_wait_for "W E L C O M E"
e2e_keys_slowly Space
e2e_wait_for "Enter File Name"
e2e_keys_slowly L U C K Enter
e2e_wait_for "Choose a Lottery Game"
e2e_keys_slowly 5
e2e_wait_for "PICK 5 number 39"
e2e_keys_slowly Enter
e2e_wait_for "THIS IS THE CURRENT SETUP"
e2e_keys_slowly Space
e2e_wait_for "THE DISK IS WRITE PROTECTED"
e2e_keys_slowly Space

# The setup screen again, which now lets the player go.
e2e_wait_for "W E L C O M E"
e2e_keys_slowly Space
e2e_wait_for "Enter File Name"
e2e_keys_slowly Escape
e2e_wait_for "M E N U"
e2e_screen | grep -qF "S E T U P" && e2e_fail "the setup screen is still shown"
line="$(row 17)"
[ "${line:32:15}" = " LUCK  5 /39   " ] || e2e_fail "menu item 1 reads '${line:32:15}'"

# QUIT (Esc) as the last item, chosen by the bar.
e2e_keys_slowly End Enter
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "QUIT ended the run with status $status"
e2e_assert_restored
left="$(ls -A "$E2E_WORK")"
[ -z "$left" ] || e2e_fail "the folder that cannot be written holds: $left"

echo "PASS: a first run in a folder that cannot be written reaches QUIT"
