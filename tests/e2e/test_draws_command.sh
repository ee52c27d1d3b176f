#!/usr/bin/env bash
# The draw history from the real program's command line: a result file
# imported, the draws listed, one added, a LOG file checked against every
# stored draw; each with its standard output, standard error and status.
set -u
export LC_ALL=C.UTF-8
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"

lotto="$E2E_TMP/lotto"
mkdir "$lotto"
# Pick 6 wins with 4, or with 3 and the bonus number.
printf 'TIX\r\n6 1 49\r\n101\r\n2022\r\n2022\r\n3033\r\n4133\r\n3033\r\n' >"$lotto/VARNEK.SET"
e2e_make_log "$lotto/6-TIX.LOG" 6 "1 2 3 4 5 6" "1 2 3 10 11 12" "20 21 22 23 24 25" "7 8 9 10 11 12"
printf '%s\r\n' \
    "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set,Machine,DrawNumber" \
    "19/12/2026,1,2,3,4,40,41,12,5,Arthur,2845" \
    "16/12/2026,10,11,12,20,21,30,22,3,Guinevere,2844" \
    "12/12/2026,7,8,9,10,11,13,12,3,Guinevere,2843" \
    "09/12/2026,20,21,22,30,31,32,23,8,Arthur,2842" \
    "05/12/2026,40,41,42,43,44,55,46,8,Arthur,2841" >"$E2E_TMP/results.csv"

e2e_run_case "nothing stored yet" 1 "" "" -C "$lotto" draws
e2e_run_case "import a result file" 0 "Draws found: 4
New draws: 4
Lines refused: 1
  a number outside the game: 1 line (first line 6)
Dates read day first, as the file's dates show" "" -C "$lotto" draws import "$E2E_TMP/results.csv"
e2e_run_case "import it again" 1 "Draws found: 4
New draws: 0
Stored already: 4
Lines refused: 1
  a number outside the game: 1 line (first line 6)
Dates read day first, as the file's dates show" "" -C "$lotto" draws import "$E2E_TMP/results.csv"
e2e_run_case "add a draw" 0 "Stored 2026-12-05,40,41,42,43,44,45,+46 in D6-49.TXT" "" \
    -C "$lotto" draws add 5-Dec-2026 40 41 42 43 44 45 +46
e2e_run_case "add it again" 1 "Already stored: 2026-12-05,45,44,43,42,41,40,+46" "" \
    -C "$lotto" draws add 2026-12-05 45 44 43 42 41 40 +46
e2e_run_case "add a draw the game cannot draw" 2 "" \
    "varnek: 2026-12-06,1,2,3,4,5,50: 50 is outside 1 to 49 (Pick 6 of 1 to 49)" \
    -C "$lotto" draws add 2026-12-06 1 2 3 4 5 50
e2e_run_case "list" 0 "2026-12-19,1,2,3,4,40,41,+12
2026-12-16,10,11,12,20,21,30,+22
2026-12-12,7,8,9,10,11,13,+12
2026-12-09,20,21,22,30,31,32,+23
2026-12-05,40,41,42,43,44,45,+46" "" -C "$lotto" draws
# The same figures as worked out by hand for these tickets and draws.
e2e_run_case "check every draw" 0 "2026-12-19: 2 winning tickets, best 4 of 6 + 0 bonus
2026-12-12: 1 winning ticket, best 5 of 6 + 1 bonus
2026-12-09: 1 winning ticket, best 3 of 6 + 1 bonus
Draws checked: 5
Draws with a winner: 3
Best draw: 2026-12-12, 5 of 6 + 1 bonus
Best Ticket Matches: 0 of 6: 1, 1 of 6: 0, 2 of 6: 0, 3 of 6: 2, 4 of 6: 1, 5 of 6: 1, 6 of 6: 0
4 Total Winning Tickets" "" -C "$lotto" check 6-TIX.LOG --draws

# The file as a person reads it, oldest first; an unreadable line added by
# hand stays, a new draw going in after the last draw of its date or earlier.
printf 'mistyped: 2026-12-20,1,2\r\n' >>"$lotto/D6-49.TXT"
e2e_run_case "list with an unreadable line" 0 "$(cd "$E2E_WORK" && "$E2E_PROG" -C "$lotto" draws 2>/dev/null)" \
    "varnek: D6-49.TXT: 1 line cannot be read; it is kept as it stands" -C "$lotto" draws
e2e_run_case "add beside it" 0 "Stored 2026-12-23,1,2,3,4,5,6 in D6-49.TXT" \
    "varnek: D6-49.TXT: 1 line cannot be read; it is kept as it stands" \
    -C "$lotto" draws add 23/12/2026 1 2 3 4 5 6
expected_file="2026-12-05,40,41,42,43,44,45,+46
2026-12-09,20,21,22,30,31,32,+23
2026-12-12,7,8,9,10,11,13,+12
2026-12-16,10,11,12,20,21,30,+22
2026-12-19,1,2,3,4,40,41,+12
2026-12-23,1,2,3,4,5,6
mistyped: 2026-12-20,1,2"
[ "$(tr -d '\r' <"$lotto/D6-49.TXT")" = "$expected_file" ] || e2e_fail "the draws file reads '$(cat "$lotto/D6-49.TXT")'"
[ -z "$(find "$lotto" -name '*.TMP' -o -name '*~')" ] || e2e_fail "a temporary file was left"

# Day first where the locale writes dates so (C is month first) and the date does not decide.
LC_ALL=en_GB.UTF-8 e2e_run_case "a date in the locale's order" 0 "Stored 2026-02-01,1,2,3,4,5,6 in D6-49.TXT" \
    "varnek: D6-49.TXT: 1 line cannot be read; it is kept as it stands" \
    -C "$lotto" draws add 01/02/2026 1 2 3 4 5 6

e2e_run_case "import a missing file" 2 "" "varnek: cannot read $E2E_TMP/none.csv: No such file or directory" \
    -C "$lotto" draws import "$E2E_TMP/none.csv"
e2e_run_case "import a folder" 2 "" "varnek: cannot read $E2E_TMP: not a plain file" \
    -C "$lotto" draws import "$E2E_TMP"
head -c 200000 /dev/urandom >"$E2E_TMP/noise.bin"
(cd "$E2E_WORK" && "$E2E_PROG" -C "$lotto" draws import "$E2E_TMP/noise.bin" >"$E2E_TMP/out" 2>/dev/null </dev/null)
status=$?
[ "$status" = 1 ] || e2e_fail "binary bytes ended with status $status"
grep -qx "New draws: 0" "$E2E_TMP/out" || e2e_fail "binary bytes stored draws: $(cat "$E2E_TMP/out")"
e2e_run_case "an unknown draws command" 2 "" 'varnek: unknown draws command r\e[2Jm (see varnek --help)' \
    -C "$lotto" draws $'r\e[2Jm'
e2e_run_case "check --draws with numbers" 2 "" "varnek: check --draws takes no winning numbers" \
    -C "$lotto" check 6-TIX.LOG --draws 1

# A folder the user may not write to (as root, dropped to nobody): the old
# file stays, the failure is told.
ro="$E2E_TMP/ro"
mkdir "$ro"
cp "$lotto/VARNEK.SET" "$lotto/D6-49.TXT" "$ro/"
chmod 555 "$ro"
chmod 444 "$ro/D6-49.TXT"
before="$(cat "$ro/D6-49.TXT")"
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null 2>&1; then
    chmod 711 "$E2E_TMP"
    (cd "$ro" && setpriv --reuid=65534 --regid=65534 --clear-groups \
        "$E2E_PROG" -C "$ro" draws add 2026-12-24 1 2 3 4 5 7 >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null)
    status=$?
    [ "$status" = 2 ] || e2e_fail "a protected folder ended with status $status"
    grep -qF "varnek: cannot write D6-49.TXT: the disk is write protected" "$E2E_TMP/err" ||
        e2e_fail "a protected folder said '$(cat "$E2E_TMP/err")'"
    [ "$(cat "$ro/D6-49.TXT")" = "$before" ] || e2e_fail "the protected draws file changed"
fi

(cd "$E2E_WORK" && "$E2E_PROG" -C "$lotto" draws >/dev/full 2>"$E2E_TMP/err" </dev/null)
status=$?
[ "$status" = 2 ] || e2e_fail "draws to a full disk ended with status $status"
grep -qF "varnek: cannot write the output: No space left on device" "$E2E_TMP/err" ||
    e2e_fail "draws to a full disk said '$(cat "$E2E_TMP/err")'"
(cd "$E2E_WORK" && "$E2E_PROG" -C "$lotto" check 6-TIX.LOG --draws >/dev/full 2>"$E2E_TMP/err" </dev/null)
status=$?
[ "$status" = 2 ] || e2e_fail "check --draws to a full disk ended with status $status"
[ -z "$(ls -A "$E2E_WORK")" ] || e2e_fail "the runs left files in the current folder"

echo "PASS: a result file imported, draws listed and added, a LOG file checked against every stored draw, with their statuses and refusals"
