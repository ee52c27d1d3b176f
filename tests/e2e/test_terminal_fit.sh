#!/usr/bin/env bash
# The program among today's terminals: Ctrl-C is a key and the tickets stay;
# a hang-up leaves the unsaved tickets in a recovery file; Ctrl-Z gives the
# terminal back and fg brings the screen back whole; on the Linux console only
# shapes of code page 437 are shown; with no sound server the bell rings.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "${1:-build/varnek}"
e2e_write_settings
prog="$E2E_PROG"

# Whether text (UTF-8) holds only characters of code page 437: its graphic
# forms of the control codes first, then iconv's table for the rest.
only_cp437() {
    LC_ALL=C.UTF-8 sed 's/[☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂]//g' |
        iconv -f UTF-8 -t CP437 >/dev/null 2>&1
}

# --- Ctrl-C keeps the run and the tickets; SIGHUP keeps them in a file ---
e2e_start
e2e_wait_for "M E N U"
e2e_keys Enter
e2e_wait_for "Generate Tickets"
# G, the count and Enter in one burst, as a paste or a slow link brings them.
e2e_type $'G3\r'
e2e_wait_for "Number 3    of 3"
e2e_wait_for "Generate Tickets"
e2e_keys_slowly C-c
kill -0 "$(cat "$E2E_TMP/pid")" 2>/dev/null || e2e_fail "Ctrl-C ended the run"
e2e_wait_for "Number 3    of 3"
shown=$(e2e_screen | sed -n 6p | awk -F'│' '{print $4}' | tr -s ' ' ',' | sed 's/^,//; s/,$//')
e2e_signal HUP
status=$(e2e_wait_exit)
[ "$status" = 129 ] || e2e_fail "SIGHUP ended the run with status $status, not 128 + 1"
e2e_assert_restored
e2e_stop

rescue="$E2E_WORK/6-TIX.R01"
[ -f "$rescue" ] || e2e_fail "no recovery file: $(ls "$E2E_WORK")"
[ "$(wc -l <"$rescue")" = 3 ] || e2e_fail "the recovery file holds $(wc -l <"$rescue") lines, not 3"
n=0
while IFS= read -r line; do
    n=$((n + 1))
    [[ "$line" =~ ^[0-9]{1,2}(,[0-9]{1,2}){5}$'\r'$ ]] || e2e_fail "line $n is no ticket line: $line"
    prev=0
    for v in $(echo "${line%$'\r'}" | tr ',' ' '); do
        [ "$v" -gt "$prev" ] && [ "$v" -le 49 ] || e2e_fail "line $n is no ticket of the game: $line"
        prev=$v
    done
    last="${line%$'\r'}"
done <"$rescue"
[ "$last" = "$shown" ] || e2e_fail "the last line $last is not ticket 3 as shown: $shown"

# --- Ctrl-Z and fg, in a shell with job control ---
cat >"$E2E_TMP/bashrc" <<'RC'
PS1='E2E$ '
RC
_e2e_tmux -f /dev/null new-session -d -s e2e -x 80 -y 25 -c "$E2E_WORK" \
    "env LC_ALL=C.UTF-8 bash --noprofile --rcfile $E2E_TMP/bashrc -i" ||
    e2e_fail "tmux could not start a shell"
_e2e_tmux set-option -g status off >/dev/null
e2e_wait_for 'E2E$'
e2e_type "$(printf '%q' "$prog")"
e2e_keys Enter
e2e_wait_for "M E N U"
# The shell runs the program as its own foreground job: that group's leader
# is the program, watched for its waits as e2e_start's would be.
read -r stat <"/proc/$(_e2e_flag pane_pid)/stat"
read -r -a fields <<<"${stat##*) }"
echo "${fields[5]}" >"$E2E_TMP/pid"
e2e_keys_slowly Down
before=$(e2e_screen)
[ "$(_e2e_flag mouse_any_flag)" = 1 ] || e2e_fail "the program did not turn mouse reports on"
e2e_keys C-z
e2e_wait_for "Stopped"
[ "$(_e2e_flag mouse_any_flag)" = 0 ] || e2e_fail "mouse reports stay on while the program is stopped"
[ "$(_e2e_flag alternate_on)" = 0 ] || e2e_fail "the alternate screen stays on while stopped"
[ "$(_e2e_flag cursor_flag)" = 1 ] || e2e_fail "the cursor stays hidden while stopped"
e2e_type "fg"
e2e_keys Enter
e2e_wait_for "M E N U"
e2e_wait_idle
after=$(e2e_screen)
[ "$before" = "$after" ] || e2e_fail "the screen came back otherwise:
$before
--- now ---
$after"
[ "$(_e2e_flag mouse_any_flag)" = 1 ] || e2e_fail "mouse reports did not come back"
e2e_stop

# --- the Linux console ---
E2E_PROG=/usr/bin/env
e2e_start TERM=linux "$prog"
e2e_wait_for "M E N U"
e2e_screen | only_cp437 || e2e_fail "the main menu shows shapes outside code page 437"
e2e_keys Enter
e2e_wait_for "Generate Tickets"
e2e_screen | only_cp437 || e2e_fail "the tickets screen shows shapes outside code page 437"
e2e_keys G
e2e_wait_for "Enter Total Tickets to LOG"
e2e_screen | only_cp437 || e2e_fail "the Generate dialog shows shapes outside code page 437"
e2e_keys Escape
e2e_stop
# The check itself: the usual terminal's title shapes are not in the font.
E2E_PROG="$prog"
e2e_start
e2e_wait_for "M E N U"
e2e_screen | only_cp437 && e2e_fail "the cp437 check passes the title's custom shapes"
e2e_stop

# --- no sound server: the program starts and rings the bell ---
printf 'TIX\r\n6 1 49\r\n111\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n' >"$E2E_WORK/VARNEK.SET"
E2E_PROG=/usr/bin/env
e2e_start PULSE_SERVER=unix:/nonexistent/varnek-e2e "$prog"
_e2e_tmux pipe-pane -o -t "$E2E_TARGET" "cat >>$E2E_TMP/bell.out"
e2e_wait_for "M E N U"
e2e_keys x
i=0
until [ -s "$E2E_TMP/bell.out" ] && grep -q $'\a' "$E2E_TMP/bell.out"; do
    [ $i -ge 50 ] && e2e_fail "no bell for a refused key"
    sleep 0.1
    i=$((i + 1))
done
# An Esc typed during the beep would be thrown away: it waits for the key wait.
e2e_keys Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "the run ended with status $status"

echo "PASS: Ctrl-C kept the tickets, SIGHUP left them in 6-TIX.R01, Ctrl-Z and fg restored the screen, the Linux console kept to code page 437, the bell rang without a sound server"
