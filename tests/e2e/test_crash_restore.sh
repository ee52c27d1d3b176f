#!/usr/bin/env bash
# A crash inside a run that holds the terminal (a null write, abort, an
# uncaught exception) still gives the shell its terminal
# back as it was: the fatal-signal restore of the terminal session.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "$(dirname "${1:-build/varnek}")/varnek-crash-test"
# Under the sanitizers their runtime takes the fatal signals over, by design.
if grep -qa __asan_init "$E2E_PROG"; then
    echo "SKIP: a sanitizer build reports crashes itself"
    exit 0
fi

for how in segv:139 abort:134 throw:134; do
    e2e_start "${how%%:*}"
    e2e_wait_for "CRASH TEST READY"
    status=$(e2e_wait_exit)
    [ "$status" = "${how##*:}" ] || e2e_fail "${how%%:*} ended with status $status, not ${how##*:}"
    e2e_assert_restored
    e2e_stop
done

echo "PASS: a null write, abort and an uncaught exception leave the terminal sane"
