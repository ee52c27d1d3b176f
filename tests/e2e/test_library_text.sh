#!/usr/bin/env bash
# What a library writes to standard error while the screen is up (the sound
# server's client complaining about its home folder) does not land in the
# screen: it is shown on the shell's screen when the terminal is given back,
# at the end of the run, at a crash and at Ctrl-Z.
set -u
. "$(dirname "$0")/lib.sh"
varnek="$(cd "$(dirname "${1:-build/varnek}")" && pwd)/$(basename "${1:-build/varnek}")"
e2e_init "$(dirname "${1:-build/varnek}")/varnek-crash-test"
writer="$E2E_PROG"

# The screen holds no library text and has not scrolled.
assert_screen_clean() {
    e2e_screen | grep -qF "LIBRARY TEXT" && e2e_fail "library text in the screen ($1)"
    [ "$(e2e_screen | head -n 1 | cut -c 1-17)" = "STDERR TEST READY" ] ||
        e2e_fail "the screen scrolled ($1)"
}

# The lines, in order, on the shell's screen between its marks.
assert_shown_after() {
    local text
    text="$(e2e_screen | sed -n '/E2E SHELL BEFORE/,/E2E SHELL AFTER/p')"
    [ "$(grep -F "LIBRARY TEXT" <<<"$text")" = "$1" ] ||
        e2e_fail "the shell's screen shows otherwise:
$text"
}

# --- the normal end ---
e2e_start stderr
e2e_wait_for "WRITTEN 1"
e2e_keys e
e2e_wait_for "WRITTEN 2"
sleep 0.3
assert_screen_clean "while running"
e2e_keys q
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "the run ended with status $status"
e2e_assert_restored
assert_shown_after "LIBRARY TEXT 1
LIBRARY TEXT 2"
e2e_stop

# --- a crash: the fatal-signal restore shows the text too ---
if grep -qa __asan_init "$writer"; then
    echo "a sanitizer build reports crashes itself: the crash case is left out"
else
    e2e_start stderr
    e2e_wait_for "WRITTEN 1"
    sleep 0.3
    assert_screen_clean "before the crash"
    e2e_keys a
    status=$(e2e_wait_exit)
    [ "$status" = 134 ] || e2e_fail "abort ended the run with status $status, not 134"
    e2e_assert_restored
    assert_shown_after "LIBRARY TEXT 1"
    e2e_stop
fi

# --- Ctrl-Z shows what came so far; after fg the screen is clean again ---
printf "PS1='E2E$ '\n" >"$E2E_TMP/bashrc"
_e2e_tmux -f /dev/null new-session -d -s e2e -x 80 -y 25 -c "$E2E_WORK" \
    "env LC_ALL=C.UTF-8 bash --noprofile --rcfile $E2E_TMP/bashrc -i" ||
    e2e_fail "tmux could not start a shell"
_e2e_tmux set-option -g status off >/dev/null
e2e_wait_for 'E2E$'
e2e_type "$(printf '%q' "$writer") stderr"
e2e_keys Enter
e2e_wait_for "WRITTEN 1"
e2e_keys C-z
e2e_wait_for "Stopped"
e2e_screen | grep -qxF "LIBRARY TEXT 1" || e2e_fail "the text is not shown at the suspend"
e2e_type "fg"
e2e_keys Enter
e2e_wait_for "WRITTEN 1"
e2e_keys e
e2e_wait_for "WRITTEN 2"
sleep 0.3
assert_screen_clean "after fg"
e2e_keys q
e2e_wait_for "LIBRARY TEXT 2"
[ "$(e2e_screen | grep -cF "LIBRARY TEXT 1")" = 1 ] || e2e_fail "the first line was shown twice"
e2e_stop

# --- the program itself, with a home folder the sound server's client cannot use ---
if grep -qa pa_simple_new "$varnek"; then
    printf 'TIX\r\n6 1 49\r\n111\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n' >"$E2E_WORK/VARNEK.SET"
    E2E_PROG=/usr/bin/env
    e2e_start HOME=/proc XDG_RUNTIME_DIR= XDG_CONFIG_HOME= "$varnek"
    e2e_wait_for "M E N U"
    e2e_keys x  # a refused key: a tone
    sleep 1.5
    e2e_screen | grep -q "Failed\|secure directory" && e2e_fail "the sound library wrote into the screen"
    e2e_keys Escape
    status=$(e2e_wait_exit)
    [ "$status" = 0 ] || e2e_fail "the run ended with status $status"
    e2e_assert_restored
else
    echo "built without the sound server's library: its case is left out"
fi

echo "PASS: standard error stays off the screen and is shown at the end, at a crash and at Ctrl-Z"
