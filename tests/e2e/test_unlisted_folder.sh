#!/usr/bin/env bash
# A working folder that can be entered but not listed (chmod 300), the
# program run by an ordinary user: the existing VARNEK.SET and the LOG file of
# 3 tickets are found under their names, not taken for a first run and 0
# tickets; one more ticket saved leaves the LOG file with 4, the first 3 kept.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"
command -v setpriv >/dev/null 2>&1 || {
    echo "SKIP: setpriv is not installed"
    exit 0
}
[ "$(id -u)" = 0 ] || {
    echo "SKIP: needs root to run the program as another user"
    exit 0
}

# Base name ABC, so the main menu shows that the settings were read.
printf 'ABC\r\n6 1 49\r\n101\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n' >"$E2E_WORK/VARNEK.SET"
# A LOG image: marker, two words, the length 12000, then for each of the 6
# places the values of the 1000 tickets (ticket t holds 6(t-1)+1 .. 6t), -1
# after ticket 3 in place 1.
log="$E2E_WORK/6-ABC.LOG"
{
    printf '\375\0\0\0\0\340\056'
    for k in 1 2 3 4 5 6; do
        for t in 1 2 3; do
            v=$((6 * (t - 1) + k))
            printf "\\$(printf '%03o' "$v")\\0"
        done
        if [ "$k" = 1 ]; then
            printf '\377\377'
            head -c $((996 * 2)) /dev/zero
        else
            head -c $((997 * 2)) /dev/zero
        fi
    done
} >"$log"
[ "$(wc -c <"$log")" = 12007 ] || e2e_fail "the LOG fixture has $(wc -c <"$log") bytes"
cp "$E2E_WORK/VARNEK.SET" "$E2E_TMP/settings.before"
cp "$log" "$E2E_TMP/log.before"

# The ordinary user owns the folder and may enter it and write in it, not list it.
chown -R 65534:65534 "$E2E_WORK"
chmod 711 "$E2E_TMP"
chmod 300 "$E2E_WORK"
setpriv --reuid=65534 --regid=65534 --clear-groups ls "$E2E_WORK" >/dev/null 2>&1 &&
    e2e_fail "the ordinary user can list the folder"
cat >"$E2E_TMP/as-user" <<SCRIPT
#!/bin/sh
exec setpriv --reuid=65534 --regid=65534 --clear-groups "$E2E_PROG" "\$@"
SCRIPT
chmod 755 "$E2E_TMP/as-user"
E2E_PROG="$E2E_TMP/as-user"

e2e_start
e2e_wait_screen
e2e_wait_for "M E N U"
e2e_screen | grep -qF "W E L C O M E" && e2e_fail "a first run's welcome page"
e2e_screen | grep -qF "ABC" || e2e_fail "the main menu does not name the LOG file of VARNEK.SET"
e2e_keys Enter
e2e_wait_for "There are 3 logged tickets in:"
e2e_screen | grep -qF "File : 6-ABC.LOG" || e2e_fail "the LOG box names another file"
e2e_keys Enter
e2e_wait_for "Generate Tickets"
e2e_keys G
e2e_wait_for "Enter Total Tickets to LOG"
e2e_type 1
e2e_wait_for "LOG 1"
e2e_keys Enter
e2e_wait_for "Number 4    of 4"
e2e_wait_for "Generate Tickets"
e2e_keys Q
e2e_wait_for "Want to save all Logged Tickets in:"
e2e_keys_slowly Y
e2e_wait_for "M E N U"
e2e_keys Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "the run ended with status $status"
e2e_assert_restored

chmod 700 "$E2E_WORK"
cmp -s "$E2E_WORK/VARNEK.SET" "$E2E_TMP/settings.before" || e2e_fail "VARNEK.SET was changed"
[ "$(wc -c <"$log")" = 12007 ] || e2e_fail "6-ABC.LOG has $(wc -c <"$log") bytes"
read -r -a words <<<"$(od -A n -t u2 --endian=little -j 7 -v "$log" | tr -s ' \n' '  ')"
value() { echo "${words[$((($2 - 1) * 1000 + $1 - 1))]}"; }
for t in 1 2 3; do
    for k in 1 2 3 4 5 6; do
        [ "$(value $t $k)" = $((6 * (t - 1) + k)) ] ||
            e2e_fail "ticket $t place $k holds $(value $t $k)"
    done
done
[ "$(value 4 1)" -ge 1 ] && [ "$(value 4 1)" -le 49 ] || e2e_fail "no ticket 4: $(value 4 1)"
[ "$(value 5 1)" = 65535 ] || e2e_fail "no end mark after ticket 4: $(value 5 1)"
leftover=$(find "$E2E_WORK" -name '*.tmp' | wc -l)
[ "$leftover" = 0 ] || e2e_fail "$leftover temporary files stayed behind"

echo "PASS: a folder that cannot be listed keeps its settings and its 3 tickets"
