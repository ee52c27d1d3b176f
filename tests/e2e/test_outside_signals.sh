#!/usr/bin/env bash
# Signals sent from outside (the terminal's own signal keys are off, so none
# of these is a key): an interrupt, a quit, a termination and a hang-up each
# keep the unsaved tickets in a recovery file and end the run with 128 + the
# signal, the terminal restored; a stop and a continue (kill -STOP, fg) give
# back raw mode and the whole screen.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"
e2e_write_settings
prog="$E2E_PROG"

# signal:exit status
for row in INT:130 QUIT:131 TERM:143 HUP:129; do
    sig=${row%%:*}
    e2e_start
    e2e_wait_for "M E N U"
    e2e_keys Enter
    e2e_wait_for "Generate Tickets"
    e2e_type $'G3\r'
    e2e_wait_for "Number 3    of 3"
    e2e_wait_for "Generate Tickets"
    e2e_signal "$sig"
    status=$(e2e_wait_exit)
    [ "$status" = "${row##*:}" ] || e2e_fail "SIG$sig ended the run with status $status, not ${row##*:}"
    e2e_assert_restored
    e2e_stop
    rescue="$E2E_WORK/6-TIX.R01"
    [ -f "$rescue" ] || e2e_fail "SIG$sig left no recovery file: $(ls "$E2E_WORK")"
    [ "$(grep -c '^[0-9]' "$rescue")" = 3 ] || e2e_fail "SIG$sig: the recovery file does not hold 3 tickets"
    rm -f "$rescue"
done

# --- a stop from outside in a shell with job control, then fg ---
printf "PS1='E2E$ '\n" >"$E2E_TMP/bashrc"
_e2e_tmux -f /dev/null new-session -d -s e2e -x 80 -y 25 -c "$E2E_WORK" \
    "env LC_ALL=C.UTF-8 bash --noprofile --rcfile $E2E_TMP/bashrc -i" ||
    e2e_fail "tmux could not start a shell"
_e2e_tmux set-option -g status off >/dev/null
e2e_wait_for 'E2E$'
tty="$(_e2e_flag pane_tty)"
e2e_type "$(printf '%q' "$prog")"
e2e_keys Enter
e2e_wait_for "M E N U"
e2e_keys Down
sleep 0.5
before=$(e2e_screen)
pid=$(pgrep -P "$(_e2e_flag pane_pid)")
[ -n "$pid" ] || e2e_fail "no program under the shell"
kill -STOP "$pid"
e2e_wait_for "Stopped"
# The shell has its own modes back; a stopped program cannot tell.
stty -F "$tty" -a | grep -qw icanon || e2e_fail "the shell did not take cooked mode back"
e2e_type "fg"
e2e_keys Enter
e2e_wait_for "M E N U"
sleep 0.5
after=$(e2e_screen)
[ "$before" = "$after" ] || e2e_fail "the screen came back otherwise:
$before
--- now ---
$after"
modes="$(stty -F "$tty" -a)"
for flag in -icanon -echo -isig; do
    grep -qw -- "$flag" <<<"$modes" || e2e_fail "after fg the terminal lacks $flag: $modes"
done
[ "$(_e2e_flag mouse_any_flag)" = 1 ] || e2e_fail "mouse reports did not come back"
[ "$(_e2e_flag alternate_on)" = 1 ] || e2e_fail "the alternate screen did not come back"
# A key goes to the program at once and is not echoed.
e2e_keys Up
sleep 0.5
e2e_screen | grep -q '\^\[' && e2e_fail "a key was echoed"
e2e_keys Escape
i=0
while kill -0 "$pid" 2>/dev/null; do
    [ $i -ge 50 ] && e2e_fail "Esc after fg did not end the run"
    sleep 0.1
    i=$((i + 1))
done
e2e_stop

# --- the same without a shell that takes the terminal: only the continue ---
e2e_start
e2e_wait_for "M E N U"
sleep 0.3
before=$(e2e_screen)
tty="$(_e2e_flag pane_tty)"
e2e_signal STOP
sleep 0.3
stty -F "$tty" sane
printf '\033[2J\033[Hsomething else was here\n' >"$tty"
e2e_wait_for "something else was here"
e2e_signal CONT
e2e_wait_for "M E N U"
sleep 0.5
[ "$(e2e_screen)" = "$before" ] || e2e_fail "the continue did not draw the whole screen"
grep -qw -- -icanon <<<"$(stty -F "$tty" -a)" || e2e_fail "the continue did not take raw mode back"
e2e_keys Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "Esc after the continue ended the run with status $status"
e2e_assert_restored

echo "PASS: INT, QUIT, TERM and HUP from outside keep the tickets and end the run; STOP and CONT give back raw mode and the screen"
