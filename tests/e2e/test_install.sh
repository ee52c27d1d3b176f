#!/usr/bin/env bash
# The installed program: `cmake --install` into a temporary prefix puts the
# program, its help file, the shipped wheels, the manual page and the
# documents in place; started from an empty folder elsewhere it shows a
# page of the installed help file, and the shipped wheels are in its wheel list. A folder
# named by VARNEK_DATA comes before the installed wheels.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"
build="$(dirname "$E2E_PROG")"
prefix="$E2E_TMP/prefix"

cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
    e2e_fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"
for f in bin/varnek share/varnek/VARNEK.HLP share/varnek/WHEELS-6.DAT share/varnek/W12-3.6WL \
    share/man/man6/varnek.6.gz share/doc/varnek/README.md share/doc/varnek/LICENSE \
    share/doc/varnek/copyright; do
    [ -f "$prefix/$f" ] || e2e_fail "$f was not installed"
done
[ -x "$prefix/bin/varnek" ] || e2e_fail "the installed program cannot be run"
for wheel in "$build"/data/WHEELS-*.DAT "$build"/data/*WL; do
    cmp -s "$wheel" "$prefix/share/varnek/$(basename "$wheel")" ||
        e2e_fail "$(basename "$wheel") was not installed as built"
done
[ "$("$prefix/bin/varnek" --version | head -n 1)" = "varnek 1.0.0" ] ||
    e2e_fail "the installed program does not answer --version"

# Nothing beside the program's copy in the build tree can help it now.
E2E_PROG="$prefix/bin/varnek"

# The first run in an empty folder greets with the installed help file's
# welcome page, then the setup screen, where F1 shows its page.
e2e_start
e2e_wait_for "Welcome to VARNEK"
e2e_keys Space
e2e_wait_for "Enter File Name"
e2e_keys F1
e2e_wait_for "SETUP describes the lottery you play."
e2e_stop
[ -z "$(ls -A "$E2E_WORK")" ] || e2e_fail "the help page left files behind"

# With settings, the wheel list of Pick 6 holds the shipped wheels.
e2e_write_settings
open_wheel_list() {
    e2e_wait_for "M E N U"
    e2e_keys Enter
    e2e_wait_for "Wheel Numbers"
    e2e_keys W
    e2e_wait_for "SELECT A WHEEL"
}
e2e_start
open_wheel_list
e2e_wait_for "W10-3"
e2e_screen | grep -qF "W7-3" || e2e_fail "the list lacks the smallest shipped wheel"
e2e_stop

mkdir "$E2E_TMP/portable"
printf '1\r\nW2, 8, 2, "Portable pair of tickets", for the test\r\n' >"$E2E_TMP/portable/WHEELS-6.DAT"
printf '1 2 3 4 5 6\r\n3 4 5 6 7 8\r\n' >"$E2E_TMP/portable/W2.6WL"
# A fresh tmux server passes its environment on to the program.
export VARNEK_DATA="$E2E_TMP/portable"
e2e_start
open_wheel_list
e2e_wait_for "W2 "
e2e_screen | grep -qF "W7-3" && e2e_fail "the installed wheels came before VARNEK_DATA"
e2e_keys Down
e2e_wait_for "Portable pair of tickets"

echo "PASS: installed into a prefix, the program finds its help and its wheels from any folder"
