#!/usr/bin/env bash
# A spooler that hangs without reading its job: Esc stops the wait and the
# printer does not respond, the print question comes again; a SIGTERM or a
# SIGHUP while the program waits still keeps the unsaved tickets in a
# recovery file and ends the run. No spooler is left behind.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"

mkdir "$E2E_TMP/bin"
cat >"$E2E_TMP/bin/lp" <<'SPOOLER'
#!/bin/sh
echo $$ >>"$(dirname "$0")/pids"
exec sleep 600
SPOOLER
chmod +x "$E2E_TMP/bin/lp"
export PATH="$E2E_TMP/bin:$PATH"
pids="$E2E_TMP/bin/pids"

# Returns once spooler $1 (line $1 of the list of process ids) runs and the
# program still shows that it prints.
wait_for_spooler() {
    local i=0
    until [ "$(wc -l <"$pids" 2>/dev/null || echo 0)" -ge "$1" ]; do
        [ $i -ge 100 ] && e2e_fail "spooler $1 was not started"
        sleep 0.1
        i=$((i + 1))
    done
    sleep 0.3
    e2e_screen | grep -qF "... Printing ..." || e2e_fail "the program did not wait for the spooler"
}

# Generates three tickets and asks for them to be printed, up to the wait
# for spooler $1.
print_and_hang() {
    e2e_wait_for "M E N U"
    e2e_keys Enter
    e2e_wait_for "Generate Tickets"
    e2e_type $'G3\r'
    e2e_wait_for "Number 3    of 3"
    e2e_wait_for "Print Tickets"
    e2e_keys P
    e2e_wait_for "Print All Logged Tickets?"
    e2e_keys Y
    e2e_wait_for "... Printing ..."
    wait_for_spooler "$1"
}

spooler_gone() {
    local pid
    pid=$(sed -n "${1}p" "$pids")
    ! kill -0 "$pid" 2>/dev/null || e2e_fail "spooler $1 (process $pid) still runs"
}

assert_rescued() {
    local rescue="$E2E_WORK/6-TIX.R01"
    [ -f "$rescue" ] || e2e_fail "no recovery file after $1: $(ls "$E2E_WORK")"
    [ "$(wc -l <"$rescue")" = 3 ] || e2e_fail "the recovery file after $1 holds $(wc -l <"$rescue") lines, not 3"
    rm -f "$rescue"
}

# --- Esc, then SIGTERM ---
e2e_write_settings
e2e_start --spool
print_and_hang 1
e2e_keys Escape
e2e_wait_for "PRINTER NOT RESPONDING"
spooler_gone 1
e2e_keys Space
e2e_wait_for "Print All Logged Tickets?"
e2e_keys Y
e2e_wait_for "... Printing ..."
wait_for_spooler 2
e2e_signal TERM
status=$(e2e_wait_exit)
[ "$status" = 143 ] || e2e_fail "SIGTERM during the wait ended the run with status $status"
e2e_assert_restored
spooler_gone 2
assert_rescued SIGTERM
e2e_stop

# --- SIGHUP ---
rm -f "$E2E_WORK"/6-TIX.*
e2e_write_settings
e2e_start --spool
print_and_hang 3
e2e_signal HUP
status=$(e2e_wait_exit)
[ "$status" = 129 ] || e2e_fail "SIGHUP during the wait ended the run with status $status"
e2e_assert_restored
spooler_gone 3
assert_rescued SIGHUP
echo "PASS"
