#!/usr/bin/env bash
# Print Tickets in a terminal: 12 generated tickets are printed with --spool
# and saved; VARNEK.PRN holds their ticket lines as 6-TIX.LOG holds the
# tickets, and the stand-in spooler on PATH received the same report as one job.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"
e2e_write_settings

mkdir "$E2E_TMP/bin"
cat >"$E2E_TMP/bin/lp" <<'SPOOLER'
#!/bin/sh
printf '%s ' "$@" >"$(dirname "$0")/args"
cat >"$(dirname "$0")/job"
SPOOLER
chmod +x "$E2E_TMP/bin/lp"
export PATH="$E2E_TMP/bin:$PATH"

e2e_start --spool
e2e_wait_for "M E N U"
e2e_keys Enter
e2e_wait_for "Generate Tickets"
e2e_keys G
e2e_wait_for "Enter Total Tickets to LOG"
e2e_type 1
e2e_wait_for "LOG 1 "
e2e_type 2
e2e_wait_for "LOG 12"
e2e_keys Enter
e2e_wait_for "Number 12   of 12"
e2e_wait_for "Print Tickets"
e2e_keys P
e2e_wait_for "Print All Logged Tickets?"
e2e_wait_for "Make sure your printer is Ready"
e2e_keys Y
e2e_wait_for "Print Tickets"
e2e_keys Q
e2e_wait_for "Answer YES to save all changes."
e2e_keys Y
e2e_wait_for "M E N U"
e2e_keys Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "the run ended with status $status"
e2e_assert_restored

prn="$E2E_WORK/VARNEK.PRN"
log="$E2E_WORK/6-TIX.LOG"
[ -f "$prn" ] || e2e_fail "no VARNEK.PRN was written"
[ -f "$log" ] || e2e_fail "no 6-TIX.LOG was written"
cmp -s "$prn" "$E2E_TMP/bin/job" || e2e_fail "the spooler's job differs from VARNEK.PRN"
[ "$(cat "$E2E_TMP/bin/args")" = "-s -o raw -t VARNEK " ] ||
    e2e_fail "the spooler was started with: $(cat "$E2E_TMP/bin/args")"

# Every printed line ends in CR LF; the list ends with a form feed.
[ "$(tail -c 3 "$prn" | od -A n -t u1 | tr -s ' ')" = " 12 13 10" ] ||
    e2e_fail "VARNEK.PRN does not end with a form feed"

# The tickets as the LOG file holds them: position k of ticket t.
read -r -a words <<<"$(od -A n -t u2 --endian=little -j 7 -v "$log" | tr -s ' \n' '  ')"
value() { echo "${words[$((($2 - 1) * 1000 + $1 - 1))]}"; }
expected=""
for t in $(seq 1 12); do
    line="($t)"
    sum=0
    for k in 1 2 3 4 5 6; do
        v=$(value "$t" "$k")
        line="$line $v"
        sum=$((sum + v))
    done
    expected="$expected$line [$sum]"$'\n'
done

# The printed entries, two to a line, read back into one entry per ticket.
printed=$(tr -d '\r\f' <"$prn" | grep -E '^ \([0-9]+\)' |
    sed -E 's/\] +\(/]\n(/' | sed -E 's/^ +//; s/  +/ /g; s/\[ +/[/' |
    sort -t')' -k1.2n)
want=$(printf '%s' "$expected" | sort -t')' -k1.2n)
[ "$printed" = "$want" ] || e2e_fail "printed tickets differ from the LOG file:
$printed
--- LOG file:
$want"
echo "PASS"
