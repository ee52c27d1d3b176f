#!/usr/bin/env bash
# The real program's command line, one row per case: its standard output, its
# one-line error and its exit status. --help, --version, unknown words, a
# missing folder and check answer without a terminal; -C and --spool start
# the full screen, in tmux. check writes no file.
set -u
export LC_ALL=C.UTF-8
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"

lotto="$E2E_TMP/lotto"
mkdir "$lotto"
printf 'LOTTO\r\n6 1 49\r\n101\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n' >"$lotto/VARNEK.SET"
e2e_make_log "$lotto/6-LOTTO.LOG" 6 "1 2 3 10 11 12" "20 21 22 23 24 25" "1 2 3 4 5 40"
e2e_make_log "$lotto/7-LOTTO.LOG" 7 "1 2 3 4 5 6 7"
printf '1,2,3,4,5,6\r\n' >"$lotto/6-LOTTO.TXT"
listing_before="$(cd "$lotto" && ls -lA --time-style=full-iso)"

help_first="Usage: varnek [--spool] [-C FOLDER]"
winners="Ticket 1: 1 2 3 10 11 12 matches 3 of 6
Ticket 3: 1 2 3 4 5 40 matches 5 of 6
All Ticket Matches: 0 of 6: 1, 1 of 6: 0, 2 of 6: 0, 3 of 6: 1, 4 of 6: 0, 5 of 6: 1, 6 of 6: 0
2 Total Winning Tickets"
no_winner="All Ticket Matches: 0 of 6: 0, 1 of 6: 1, 2 of 6: 2, 3 of 6: 0, 4 of 6: 0, 5 of 6: 0, 6 of 6: 0
Sorry - No Winning Tickets"

# name | status | standard output (whole; for help its first line) | standard error | words
run_case() {
    local name=$1 status=$2 out=$3 err=$4 got_status got_out got_err
    shift 4
    (cd "$E2E_WORK" && "$E2E_PROG" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null)
    got_status=$?
    got_out="$(cat "$E2E_TMP/out")"
    got_err="$(cat "$E2E_TMP/err")"
    [ "$name" = help ] || [ "$name" = "short help" ] && got_out="$(head -n 1 "$E2E_TMP/out")"
    [ "$got_status" = "$status" ] || e2e_fail "$name: status $got_status, not $status ($got_err)"
    [ "$got_out" = "$out" ] || e2e_fail "$name: printed '$got_out', not '$out'"
    [ "$got_err" = "$err" ] || e2e_fail "$name: said '$got_err', not '$err'"
}

run_case help 0 "$help_first" "" --help
run_case "short help" 0 "$help_first" "" -h
run_case version 0 "varnek 1.0.0
Released under the MIT License; see the LICENSE file." "" --version
run_case "unknown option" 2 "" "varnek: unknown option --colour (see varnek --help)" --colour
run_case "unknown command" 2 "" "varnek: unknown command chek (see varnek --help)" chek x
run_case "missing folder" 2 "" \
    "varnek: cannot work in $E2E_TMP/none: No such file or directory" -C "$E2E_TMP/none"
run_case "a file as folder" 2 "" \
    "varnek: cannot work in $lotto/VARNEK.SET: Not a directory" -C "$lotto/VARNEK.SET"
run_case "check with winners" 0 "$winners" "" -C "$lotto" check 6-LOTTO.LOG 1 2 3 4 5 6
# From a folder without settings: the default game, Pick 6 of 1 to 49 with 3 to win.
run_case "check by path" 0 "$winners" "" check "$lotto/6-LOTTO.LOG" 1 2 3 4 5 6
run_case "check without winners" 1 "$no_winner" "" --directory="$lotto" check 6-LOTTO.LOG \
    1 2 20 30 31 32
run_case "check, a number out of range" 2 "" "varnek: 50 (number 6) is outside 1 to 49" \
    -C "$lotto" check 6-LOTTO.LOG 1 2 3 4 5 50
run_case "check, a repeated number" 2 "" "varnek: 5 (number 5) repeats number 2" \
    -C "$lotto" check 6-LOTTO.LOG 1 5 3 4 5 6
run_case "check, too few numbers" 2 "" "varnek: Pick 6 of 1 to 49 needs 6 numbers, not 3" \
    -C "$lotto" check 6-LOTTO.LOG 1 2 3
run_case "check, a text file" 2 "" "varnek: 6-LOTTO.TXT is not a LOG file of Pick 6 of 1 to 49" \
    -C "$lotto" check 6-LOTTO.TXT 1 2 3 4 5 6
run_case "check, a LOG file of Pick 7" 2 "" \
    "varnek: 7-LOTTO.LOG is not a LOG file of Pick 6 of 1 to 49: it holds Pick 7 tickets" \
    -C "$lotto" check 7-LOTTO.LOG 1 2 3 4 5 6
run_case "check, no such file" 2 "" "varnek: cannot read 6-NONE.LOG: No such file or directory" \
    -C "$lotto" check 6-NONE.LOG 1 2 3 4 5 6
run_case "check, a folder" 2 "" "varnek: cannot read $lotto: not a plain file" \
    check "$lotto" 1 2 3 4 5 6
# Words quoted back show their control bytes escaped: none reaches the terminal.
run_case "unknown option with control bytes" 2 "" \
    'varnek: unknown option --x\e[2J\n (see varnek --help)' $'--x\e[2J\n'
run_case "missing folder with a tab" 2 "" \
    'varnek: cannot work in /none\tx: No such file or directory' -C $'/none\tx'
run_case "check, a file name with an escape" 2 "" \
    'varnek: cannot read 6-\e[31mX.LOG: No such file or directory' \
    -C "$lotto" check $'6-\e[31mX.LOG' 1 2 3 4 5 6

# Output that cannot be written is an error, never a quiet success.
# name | status | standard error | how the output is redirected | words
out_case() {
    local name=$1 status=$2 err=$3 to=$4 got_status got_err
    shift 4
    case $to in
    full) (cd "$E2E_WORK" && "$E2E_PROG" "$@" >/dev/full 2>"$E2E_TMP/err" </dev/null) ;;
    closed) (cd "$E2E_WORK" && "$E2E_PROG" "$@" >&- 2>"$E2E_TMP/err" </dev/null) ;;
    esac
    got_status=$?
    got_err="$(cat "$E2E_TMP/err")"
    [ "$got_status" = "$status" ] || e2e_fail "$name: status $got_status, not $status ($got_err)"
    [ "$got_err" = "$err" ] || e2e_fail "$name: said '$got_err', not '$err'"
}
full="varnek: cannot write the output: No space left on device"
closed="varnek: cannot write the output: Bad file descriptor"
out_case "help to a full disk" 2 "$full" full --help
out_case "version to a full disk" 2 "$full" full --version
out_case "help to a closed output" 2 "$closed" closed -h
out_case "check with winners to a full disk" 2 "$full" full -C "$lotto" check 6-LOTTO.LOG 1 2 3 4 5 6
out_case "check without winners to a full disk" 2 "$full" full -C "$lotto" check 6-LOTTO.LOG \
    1 2 20 30 31 32
out_case "check to a closed output" 2 "$closed" closed -C "$lotto" check 6-LOTTO.LOG 1 2 3 4 5 6

[ "$(cd "$lotto" && ls -lA --time-style=full-iso)" = "$listing_before" ] ||
    e2e_fail "check changed the working folder"
[ -z "$(ls -A "$E2E_WORK")" ] || e2e_fail "the runs left files in the current folder"

# -C: the full screen works in the folder named, with its settings.
e2e_start -C "$lotto"
e2e_wait_for "M E N U"
e2e_screen | grep -qF "LOTTO  6 /49" || e2e_fail "-C did not read the folder's settings"
e2e_keys Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "the run in -C ended with status $status"
e2e_assert_restored
e2e_stop

# --spool starts the same full screen.
e2e_write_settings
e2e_start --spool
e2e_wait_for "TIX  6 /49"
e2e_keys Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "the run with --spool ended with status $status"
e2e_assert_restored

e2e_stop

# A terminal type that cannot place the cursor is refused as an unknown one is.
prog="$E2E_PROG"
E2E_PROG=/usr/bin/env
for row in "dumb:cannot place the cursor" "varnek-none:is not known"; do
    term=${row%%:*}
    e2e_start TERM="$term" "$prog"
    status=$(e2e_wait_exit)
    [ "$status" = 2 ] || e2e_fail "TERM=$term ended with status $status, not 2"
    e2e_assert_restored
    e2e_screen | grep -qxF "varnek: the terminal type $term ${row#*:}" ||
        e2e_fail "TERM=$term was not refused in one line"
    [ "$(e2e_screen | sed -n '/E2E SHELL BEFORE/,/E2E SHELL AFTER/p' | wc -l)" = 3 ] ||
        e2e_fail "TERM=$term printed more than one line"
    e2e_stop
done
E2E_PROG="$prog"

echo "PASS: every option, the check's reports and refusals, each with its status; control bytes escaped, unwritable output and unusable terminal types refused"
