#!/usr/bin/env bash
# Wheeling in a terminal: COMPLETE of 7 numbers in Pick 6 of 49 logs the
# seven tickets that leave one number out; then a wheel shipped in the data
# folder beside the program (none in the working folder) logs its pattern.
# The saved 6-TIX.LOG holds all nine tickets.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"
e2e_write_settings

# The program and its data folder in a folder of their own.
mkdir -p "$E2E_TMP/bin/data"
cp "$E2E_PROG" "$E2E_TMP/bin/varnek"
E2E_PROG="$E2E_TMP/bin/varnek"
printf '1\r\nW2, 8, 2, "Eight numbers, two tickets", for the test\r\n' >"$E2E_TMP/bin/data/WHEELS-6.DAT"
printf '1 2 3 4 5 6\r\n3 4 5 6 7 8\r\n' >"$E2E_TMP/bin/data/W2.6WL"

# Types a number's digits and Enter one key at a time.
enter_numbers() {
    local n i
    for n in "$@"; do
        for ((i = 0; i < ${#n}; i++)); do e2e_keys_slowly "${n:i:1}"; done
        e2e_keys_slowly Enter
    done
}

e2e_start
e2e_wait_for "M E N U"
e2e_keys Enter
e2e_wait_for "Wheel Numbers"
e2e_keys W
e2e_wait_for "SELECT A WHEEL"
e2e_wait_for "Choose up to 49 numbers to wheel"
e2e_keys Enter
e2e_wait_for "( 7 to 49 )"
enter_numbers 7
e2e_wait_for "Enter Numbers for Wheel: COMPLETE"
enter_numbers 3 11 17 25 32 40 44
e2e_keys Escape
e2e_wait_for "Wheel COMPLETE / 7 Tickets"
e2e_keys y
e2e_wait_for "Number 7    of 7"
e2e_wait_for "Wheel Numbers"

e2e_keys W
e2e_wait_for "SELECT A WHEEL"
e2e_keys_slowly Down
e2e_wait_for "Eight numbers, two tickets"
e2e_keys Enter
e2e_wait_for "Enter Numbers for Wheel: W2"
enter_numbers 5 10 15 20 25 30 35 40
e2e_keys Escape
e2e_wait_for "Wheel W2 / 2 Tickets"
e2e_keys y
e2e_wait_for "Number 9    of 9"
e2e_wait_for "Wheel Numbers"

e2e_keys Q
e2e_wait_for "Want to save all Logged Tickets in:"
e2e_keys Y
e2e_wait_for "M E N U"
e2e_keys Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "the run ended with status $status"
e2e_assert_restored

log="$E2E_WORK/6-TIX.LOG"
[ -f "$log" ] || e2e_fail "no 6-TIX.LOG was written"
read -r -a words <<<"$(od -A n -t u2 --endian=little -j 7 -v "$log" | tr -s ' \n' '  ')"
ticket() {
    local t=$1 k out=""
    for k in 1 2 3 4 5 6; do out+="${words[$(((k - 1) * 1000 + t - 1))]} "; done
    echo "${out% }"
}
got=""
for t in 1 2 3 4 5 6 7 8 9; do got+="$(ticket $t)|"; done
expected="3 11 17 25 32 40|3 11 17 25 32 44|3 11 17 25 40 44|3 11 17 32 40 44|"
expected+="3 11 25 32 40 44|3 17 25 32 40 44|11 17 25 32 40 44|"
expected+="5 10 15 20 25 30|15 20 25 30 35 40|"
[ "$got" = "$expected" ] || e2e_fail "6-TIX.LOG holds $got, not $expected"

echo "PASS: COMPLETE of 7 and a shipped wheel logged their tickets"
