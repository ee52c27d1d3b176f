# Helpers for end-to-end tests: the real program in a detached tmux session of
# exactly 80x25, in a fresh working directory, driven with send-keys and read
# with capture-pane. Nothing waits on a person: every wait has a time-out, and
# the tmux server and the folders go away when the test ends. Each test has a
# tmux server, a home and a temporary folder of its own, so tests run side by
# side.
#
#   . "$(dirname "$0")/lib.sh"
#   e2e_init "$1"                # the program; skips the test when tmux is missing
#   e2e_write_settings           # a VARNEK.SET, so the run starts at the main menu
#   e2e_make_log F 6 "1 2 3 4 5 6"  # a LOG file of that pick size and those tickets
#   e2e_start                    # starts the program (arguments are passed on)
#   e2e_wait_for "M E N U"       # waits for a text on the screen
#   e2e_keys Down Enter          # tmux key names: Escape, F1, Up, PageDown, C-c...
#   e2e_type "6"                 # literal text
#   e2e_click 22 35              # a left click on row 22, column 35 (1-based)
#                                # (keys, text and clicks go once the program waits)
#   e2e_keys_slowly Down Enter   # one key at a time, each taken before the next
#   e2e_wait_idle                # waits until the program waits for a key
#   e2e_keys_now Escape          # a key for a busy program (Esc stops a long run)
#   status=$(e2e_wait_exit)      # waits for the end of the run, prints its status
#   e2e_assert_restored          # the terminal is as it was before the run
#   e2e_stop                     # ends the session, for another e2e_start
#
# $E2E_WORK is the working directory of the program; put its files there.

E2E_PROG=""
E2E_TMP=""
E2E_WORK=""
E2E_SOCKET=""
E2E_TARGET="e2e:0.0"
E2E_TIMEOUT="${E2E_TIMEOUT:-10}"
E2E_ARCH="$(uname -m)"
# How long a key waits for a busy program to wait for keys again.
E2E_IDLE_TIMEOUT="${E2E_IDLE_TIMEOUT:-$E2E_TIMEOUT}"

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "$E2E_SOCKET" ] && tmux -L "$E2E_SOCKET" has-session -t e2e 2>/dev/null; then
        echo "--- screen ---" >&2
        tmux -L "$E2E_SOCKET" capture-pane -p -t "$E2E_TARGET" >&2
        echo "--------------" >&2
    fi
    exit 1
}

e2e_cleanup() {
    if [ -n "$E2E_SOCKET" ]; then tmux -L "$E2E_SOCKET" kill-server 2>/dev/null; fi
    if [ -n "$E2E_TMP" ]; then rm -rf "$E2E_TMP"; fi
}

e2e_init() {
    if ! command -v tmux >/dev/null 2>&1; then
        echo "SKIP: tmux is not installed"
        exit 0
    fi
    E2E_PROG="$(cd "$(dirname "$1")" 2>/dev/null && pwd)/$(basename "$1")"
    [ -x "$E2E_PROG" ] || e2e_fail "no program at $1"
    E2E_TMP="$(mktemp -d "${TMPDIR:-/tmp}/varnek-e2e.XXXXXX")"
    E2E_WORK="$E2E_TMP/work"
    mkdir "$E2E_WORK"
    E2E_SOCKET="varnek-e2e-$$-$RANDOM"
    # Nothing is shared with other tests or the user: the tmux socket lives in
    # this folder, the program and its libraries see a home of their own, and
    # the data folder is the one beside the program unless a test names one.
    export TMUX_TMPDIR="$E2E_TMP"
    export HOME="$E2E_TMP/home"
    mkdir "$HOME"
    unset TMUX VARNEK_DATA
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM HUP
}

# The settings of a first setup: TIX, Pick 6 of 1 to 49, colour, sound off,
# LINE printer, the default win rules.
e2e_write_settings() {
    printf 'TIX\r\n6 1 49\r\n101\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n' >"$E2E_WORK/VARNEK.SET"
}

# e2e_make_log FILE PICK TICKET...: a LOG file of the pick size with one quoted
# ticket per argument ("1 2 3 4 5 6"), laid out as the program writes it (position-major, -1 after the last ticket).
e2e_make_log() {
    local file=$1 pick=$2 out w k t v
    shift 2
    local -a tickets=("$@") n
    local len=$((pick * 2000))
    printf -v out '\\x%02x' 0xfd 0 0 0 0 $((len & 255)) $((len >> 8))
    for ((k = 0; k < pick; k++)); do
        for ((t = 0; t < 1000; t++)); do
            v=0
            if ((t < ${#tickets[@]})); then
                read -r -a n <<<"${tickets[t]}"
                v=${n[k]}
            elif ((t == ${#tickets[@]} && k == 0)); then
                v=65535
            fi
            printf -v w '\\x%02x\\x%02x' $((v & 255)) $((v >> 8))
            out+=$w
        done
    done
    printf "$out" >"$file"
}

# e2e_run_case NAME STATUS OUT ERR WORDS...: the program run headless in the
# working folder with those words; its status, whole output and error as given.
e2e_run_case() {
    local name=$1 status=$2 out=$3 err=$4 got_status got_out got_err
    shift 4
    (cd "$E2E_WORK" && "$E2E_PROG" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null)
    got_status=$?
    got_out="$(cat "$E2E_TMP/out")"
    got_err="$(cat "$E2E_TMP/err")"
    [ "$got_status" = "$status" ] || e2e_fail "$name: status $got_status, not $status ($got_err)"
    [ "$got_out" = "$out" ] || e2e_fail "$name: printed '$got_out', not '$out'"
    [ "$got_err" = "$err" ] || e2e_fail "$name: said '$got_err', not '$err'"
}

_e2e_tmux() { tmux -L "$E2E_SOCKET" "$@"; }

_e2e_flag() { _e2e_tmux display -p -t "$E2E_TARGET" "#{$1}"; }

e2e_start() {
    rm -f "$E2E_TMP/exit" "$E2E_TMP/pid" "$E2E_TMP/stty.before" "$E2E_TMP/stty.after"
    # The pane runs a shell that leaves marks on the normal screen before and
    # after the program, records the terminal modes around it and its status.
    cat >"$E2E_TMP/run.sh" <<'SCRIPT'
t="$1"; shift
# Ctrl-C reaches the whole foreground group: this shell lives on to report
# (a caught signal is the default again in the program).
trap : INT
export LC_ALL="${E2E_LOCALE:-C.UTF-8}"
unset LINES COLUMNS
ulimit -c 0 2>/dev/null  # a crash under test leaves no core file
printf 'E2E SHELL BEFORE\n'
stty -g >"$t/stty.before"
sh -c 'echo $$ >"$1"; shift; exec "$@"' _ "$t/pid" "$@"
status=$?
stty -g >"$t/stty.after"
echo "$status" >"$t/exit.part" && mv "$t/exit.part" "$t/exit"
printf 'E2E SHELL AFTER\n'
exec sleep 3600
SCRIPT
    local cmd
    cmd="$(printf '%q ' sh "$E2E_TMP/run.sh" "$E2E_TMP" "$E2E_PROG" "$@")"
    _e2e_tmux -f /dev/null new-session -d -s e2e -x 80 -y 25 -c "$E2E_WORK" "$cmd" ||
        e2e_fail "tmux could not start a session"
    _e2e_tmux set-option -g status off >/dev/null
    _e2e_wait_file "$E2E_TMP/pid" || e2e_fail "the program did not start"
}

e2e_stop() {
    _e2e_tmux kill-server 2>/dev/null
    rm -f "$E2E_TMP/pid"
    # A new server on the same socket must not meet the old one going away.
    local i=0
    while _e2e_tmux has-session 2>/dev/null && [ $i -lt 50 ]; do
        sleep 0.1
        i=$((i + 1))
    done
}

_e2e_wait_file() {
    local i=0 limit=$((E2E_TIMEOUT * 10))
    while [ ! -e "$1" ]; do
        [ $i -ge $limit ] && return 1
        sleep 0.1
        i=$((i + 1))
    done
}

e2e_screen() { _e2e_tmux capture-pane -p -t "$E2E_TARGET"; }

# The program drops keys typed while it is busy, as a person's would be. So
# that a test does not depend on how fast the machine is, keys and clicks go
# only once the program waits for them: its process sits in the poll of its
# key wait (a 10 ms poll of the terminal). Where the kernel does not show
# that (no /proc/PID/syscall), a fixed pause stands in.
_e2e_pid() { [ -f "$E2E_TMP/pid" ] && cat "$E2E_TMP/pid"; }

# 0 when the program waits for a key, 1 while it is busy, 2 when it cannot
# be watched (ended, stopped, or not ours to read).
_e2e_state() {
    local pid="$1" stat call
    read -r stat 2>/dev/null <"/proc/$pid/stat" || return 2
    stat="${stat##*) }"
    case "$stat" in [TtZX]*) return 2 ;; esac
    read -r call 2>/dev/null <"/proc/$pid/syscall" || return 2
    # The syscall's number, then its arguments: poll (x86-64: 7) of one
    # terminal for 10 ms; a C library that polls through ppoll (x86-64: 271,
    # arm64: 73) gives its timeout by address, so one polled fd must do.
    case "$E2E_ARCH:$call" in
        x86_64:"7 "*" 0x1 0xa "* | x86_64:"271 "*" 0x1 "* | aarch64:"73 "*" 0x1 "*) return 0 ;;
        x86_64:* | aarch64:*) return 1 ;;
    esac
    return 2
}

_e2e_running() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    stat="${stat##*) }"
    case "$stat" in [TtZX]*) return 1 ;; esac
}

# Bytes the program has read so far (keys from the terminal among them).
_e2e_rchar() {
    local line
    read -r line 2>/dev/null <"/proc/$1/io" || return 1
    echo "${line#rchar: }"
}

# Waits (at most E2E_IDLE_TIMEOUT seconds, without failing: what the test
# waits for next tells) until the program waits for a key.
e2e_wait_idle() {
    local pid i=0 limit=$((E2E_IDLE_TIMEOUT * 50)) seen=0 state
    pid="$(_e2e_pid)" || return 0
    while [ $i -lt $limit ]; do
        _e2e_state "$pid"
        state=$?
        if [ $state = 0 ]; then
            # Twice in a row: one look could fall on a passing poll.
            seen=$((seen + 1))
            [ $seen -ge 2 ] && return 0
        elif [ $state = 2 ]; then
            # Running, but its waits cannot be seen: a pause must do.
            [ -e "/proc/$pid" ] && _e2e_running "$pid" && sleep 0.3
            return 0
        else
            seen=0
        fi
        sleep 0.02
        i=$((i + 1))
    done
}

e2e_keys_now() { _e2e_tmux send-keys -t "$E2E_TARGET" "$@"; }

e2e_keys() {
    e2e_wait_idle
    e2e_keys_now "$@"
}

e2e_type() {
    e2e_wait_idle
    _e2e_tmux send-keys -t "$E2E_TARGET" -l -- "$1"
}

# Keys for menus, buttons and questions, one at a time: each goes when the
# program waits and is read before the next. A field keeps keys typed at
# full speed: e2e_type them.
e2e_keys_slowly() {
    local k pid before now i limit=$((E2E_IDLE_TIMEOUT * 50))
    for k in "$@"; do
        e2e_wait_idle
        pid="$(_e2e_pid)" && before="$(_e2e_rchar "$pid")" || before=""
        e2e_keys_now "$k"
        [ -n "$before" ] || continue
        i=0
        while [ $i -lt $limit ]; do
            now="$(_e2e_rchar "$pid")" || break
            [ "$now" -gt "$before" ] && break
            _e2e_state "$pid"
            [ $? = 2 ] && break
            sleep 0.02
            i=$((i + 1))
        done
    done
    e2e_wait_idle
}

# Waits until the screen shows the text (a fixed string); fails the test
# after the time-out (seconds, default E2E_TIMEOUT).
e2e_wait_for() {
    local text="$1" limit=$(((${2:-$E2E_TIMEOUT}) * 10)) i=0
    until e2e_screen | grep -qF -- "$text"; do
        [ $i -ge $limit ] && e2e_fail "timed out waiting for: $text"
        sleep 0.1
        i=$((i + 1))
    done
}

# Waits until the program has taken the terminal and drawn something.
e2e_wait_screen() {
    local limit=$((E2E_TIMEOUT * 10)) i=0
    until [ "$(_e2e_flag alternate_on)" = 1 ] && e2e_screen | grep -q '[^[:space:]]'; do
        [ $i -ge $limit ] && e2e_fail "the program showed nothing"
        sleep 0.1
        i=$((i + 1))
    done
}

# A click of a button (0 left, 1 middle, 2 right) on a 1-based cell. tmux
# cannot make one itself, so the terminal's SGR report of the press and the
# release is typed into the pane; it only means a click once the program has
# turned the mouse reports on.
e2e_click() {
    local row="$1" col="$2" button="${3:-0}"
    e2e_wait_idle
    [ "$(_e2e_flag mouse_sgr_flag)" = 1 ] || e2e_fail "the program has not turned on SGR mouse reports"
    e2e_type $'\e'"[<$button;$col;${row}M"$'\e'"[<$button;$col;${row}m"
}

# The signal's name or number goes to the program.
e2e_signal() { kill -s "$1" "$(cat "$E2E_TMP/pid")"; }

# Waits for the end of the run and prints its exit status.
e2e_wait_exit() {
    _e2e_wait_file "$E2E_TMP/exit" || e2e_fail "the program did not end"
    cat "$E2E_TMP/exit"
}

# After the run: the normal screen is back with the shell's lines, the
# cursor shows, mouse reports and keypad mode are off, and the terminal
# modes are those from before the run.
e2e_assert_restored() {
    _e2e_wait_file "$E2E_TMP/stty.after" || e2e_fail "the shell did not get the terminal back"
    local i=0
    until e2e_screen | grep -qF "E2E SHELL AFTER"; do
        [ $i -ge 50 ] && break
        sleep 0.1
        i=$((i + 1))
    done
    [ "$(_e2e_flag alternate_on)" = 0 ] || e2e_fail "the alternate screen is still on"
    e2e_screen | grep -qF "E2E SHELL BEFORE" || e2e_fail "the shell's screen did not come back"
    e2e_screen | grep -qF "E2E SHELL AFTER" || e2e_fail "the shell's screen did not come back"
    [ "$(_e2e_flag cursor_flag)" = 1 ] || e2e_fail "the cursor is still hidden"
    [ "$(_e2e_flag mouse_any_flag)" = 0 ] || e2e_fail "mouse reports are still on"
    [ "$(_e2e_flag keypad_cursor_flag)" = 0 ] || e2e_fail "the keypad is still in application mode"
    cmp -s "$E2E_TMP/stty.before" "$E2E_TMP/stty.after" ||
        e2e_fail "terminal modes differ: $(cat "$E2E_TMP/stty.before") / $(cat "$E2E_TMP/stty.after")"
}
