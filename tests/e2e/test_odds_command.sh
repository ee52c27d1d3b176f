#!/usr/bin/env bash
# varnek odds: every possible draw of the working folder's game against the
# tickets of a LOG file, one figure a line, with check's exit statuses; a game
# too large to count is judged on random draws and says so. Writes no file.
set -u
export LC_ALL=C.UTF-8
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"

settings() {  # folder, game line
    printf 'LOTTO\r\n%s\r\n101\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n' "$2" >"$1/VARNEK.SET"
}

lotto="$E2E_TMP/lotto"
big="$E2E_TMP/big"
mkdir "$lotto" "$big"
settings "$lotto" "6 1 49"
e2e_make_log "$lotto/6-ONE.LOG" 6 "4 8 15 16 23 42"
e2e_make_log "$lotto/6-NONE.LOG" 6
printf '1,2,3,4,5,6\r\n' >"$lotto/6-LOTTO.TXT"
settings "$big" "7 1 99"
e2e_make_log "$big/7-ONE.LOG" 7 "1 2 3 4 5 6 7"
listing_before="$(cd "$lotto" && ls -lA --time-style=full-iso)"

one="Possible draws: 13,983,816
Draws with a winner: 260,624 (1 in 53.7)
Best match 6 of 6: 1
Best match 5 of 6: 258
Best match 4 of 6: 13,545
Best match 3 of 6: 246,820
Best match 2 of 6: 1,851,150
Best match 1 of 6: 5,775,588
Best match 0 of 6: 6,096,454
Guarantee: 0 of 6
Winning tickets per draw: 0.0186"
none="Possible draws: 13,983,816
Draws with a winner: 0
Best match 6 of 6: 0
Best match 5 of 6: 0
Best match 4 of 6: 0
Best match 3 of 6: 0
Best match 2 of 6: 0
Best match 1 of 6: 0
Best match 0 of 6: 13,983,816
Guarantee: 0 of 6
Winning tickets per draw: 0.0000"

e2e_run_case "one ticket" 0 "$one" "" -C "$lotto" odds 6-ONE.LOG
e2e_run_case "no tickets" 1 "$none" "" -C "$lotto" odds 6-NONE.LOG
e2e_run_case "no LOG file named" 2 "" "varnek: odds needs a LOG file" -C "$lotto" odds
e2e_run_case "more words" 2 "" "varnek: odds takes one LOG file, not also 1" \
    -C "$lotto" odds 6-ONE.LOG 1
e2e_run_case "a text file" 2 "" "varnek: 6-LOTTO.TXT is not a LOG file of Pick 6 of 1 to 49" \
    -C "$lotto" odds 6-LOTTO.TXT
e2e_run_case "a LOG file of Pick 7" 2 "" \
    "varnek: $big/7-ONE.LOG is not a LOG file of Pick 6 of 1 to 49: it holds Pick 7 tickets" \
    -C "$lotto" odds "$big/7-ONE.LOG"
e2e_run_case "no such file" 2 "" "varnek: cannot read 6-GONE.LOG: No such file or directory" \
    -C "$lotto" odds 6-GONE.LOG
e2e_run_case "a name with an escape" 2 "" 'varnek: cannot read 6-\e[31mX.LOG: No such file or directory' \
    -C "$lotto" odds $'6-\e[31mX.LOG'

(cd "$E2E_WORK" && "$E2E_PROG" -C "$lotto" odds 6-ONE.LOG >/dev/full 2>"$E2E_TMP/err")
status=$?
[ "$status" = 2 ] || e2e_fail "odds to a full disk: status $status, not 2"
[ "$(cat "$E2E_TMP/err")" = "varnek: cannot write the output: No space left on device" ] ||
    e2e_fail "odds to a full disk said '$(cat "$E2E_TMP/err")'"

# Pick 7 of 1 to 99: too many draws to count, so a sample, every line but the
# count of possible draws marked as an estimate.
(cd "$E2E_WORK" && "$E2E_PROG" -C "$big" odds 7-ONE.LOG >"$E2E_TMP/out" 2>"$E2E_TMP/err")
status=$?
[ "$status" = 0 ] || e2e_fail "the estimate ended with status $status ($(cat "$E2E_TMP/err"))"
[ "$(head -n 1 "$E2E_TMP/out")" = "Possible draws: 14,887,031,544" ] ||
    e2e_fail "the estimate's first line: $(head -n 1 "$E2E_TMP/out")"
[ "$(wc -l <"$E2E_TMP/out")" = 12 ] || e2e_fail "the estimate printed $(wc -l <"$E2E_TMP/out") lines"
[ "$(grep -c '(estimated, 95 % margin [0-9,.]*)$' "$E2E_TMP/out")" = 10 ] ||
    e2e_fail "not every estimated line gives its margin: $(cat "$E2E_TMP/out")"
grep -qx 'Guarantee: 0 of 7 (estimated, the least in [0-9,]* random draws)' "$E2E_TMP/out" ||
    e2e_fail "the estimated guarantee: $(grep Guarantee "$E2E_TMP/out")"
# One ticket wins with 3 of 7 in 1 draw of 145.6.
grep -qE '^Draws with a winner: [0-9,]+ \(1 in 1[34][0-9]\.[0-9]\) \(estimated' "$E2E_TMP/out" ||
    e2e_fail "the estimated winners: $(grep winner "$E2E_TMP/out")"

[ "$(cd "$lotto" && ls -lA --time-style=full-iso)" = "$listing_before" ] ||
    e2e_fail "odds changed the working folder"
[ -z "$(ls -A "$E2E_WORK")" ] || e2e_fail "the runs left files in the current folder"

echo "PASS: odds prints every figure of every possible draw, estimates with their margins, refuses bad input with status 2"
