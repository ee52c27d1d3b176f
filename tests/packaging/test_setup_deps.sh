#!/usr/bin/env bash
# The set-up step of `make run` and `make test`, on a stand-in machine: PATH
# holds only stand-ins for the commands it looks for, a compiler that finds
# the headers listed in a file, `id` that says who runs it and an apt-get that
# logs what it was asked and "installs" a package by adding what it brings.
# Usage: test_setup_deps.sh tools/setup-deps.sh
set -u
script="$(cd "$(dirname "${1:?usage: $0 SETUP_SCRIPT}")" && pwd)/$(basename "$1")"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
tmp="$(mktemp -d "${TMPDIR:-/tmp}/varnek-setup.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
shell="$BASH"

# A machine with the given things (stand-ins use only the shell's builtins): cmd:NAME a command, hdr:PATH a header.
machine() {
    local uid="$1" thing
    shift
    rm -rf "$tmp/m"
    mkdir -p "$tmp/m/bin"
    : >"$tmp/m/headers"
    : >"$tmp/m/apt.log"
    for thing in "$@"; do
        case "$thing" in
            cmd:*) printf '#!%s\nexit 0\n' "$shell" >"$tmp/m/bin/${thing#cmd:}" ;;
            hdr:*) echo "${thing#hdr:}" >>"$tmp/m/headers" ;;
        esac
    done
    # Who runs the step.
    printf '#!%s\n[ "$1" = -u ] && echo %s\n' "$shell" "$uid" >"$tmp/m/bin/id"
    # The compiler, when there is one, finds the listed headers only.
    if [ -e "$tmp/m/bin/c++" ]; then
        cat >"$tmp/m/bin/c++" <<STUB
#!$shell
read -r line
header="\${line#'#include <'}"
while read -r known; do [ "\$known" = "\${header%>}" ] && exit 0; done <"$tmp/m/headers"
exit 1
STUB
    fi
    # apt-get logs its arguments, the front end and whether it could read a
    # person's answer; install brings what each package stands for.
    cat >"$tmp/m/bin/apt-get" <<STUB
#!$shell
if [ -t 0 ] || read -r -t 0.01 _; then input=yes; else input=no; fi
echo "\$* | frontend=\${DEBIAN_FRONTEND:-} input=\$input" >>"$tmp/m/apt.log"
[ "\$1" = install ] || exit 0
[ -e "$tmp/m/apt.fails" ] && exit 100
for p in "\$@"; do
    case "\$p" in
        tmux | cmake | make) printf '#!$shell\nexit 0\n' >"$tmp/m/bin/\$p" ;;
        libncurses-dev) echo ncursesw/curses.h >>"$tmp/m/headers" ;;
        libgtest-dev) echo gtest/gtest.h >>"$tmp/m/headers" ;;
    esac
done
STUB
    chmod +x "$tmp/m/bin"/*
}

# Runs the step at a level; its status, standard output and error are kept.
# An answer waits on its input: apt-get must not get to read it.
step() {
    echo y >"$tmp/m/answer"
    (
        unset DEBIAN_FRONTEND CXX
        PATH="$tmp/m/bin" "$shell" "$script" "$1" <"$tmp/m/answer" >"$tmp/m/out" 2>"$tmp/m/err"
    )
    echo $?
}

expect_quiet_success() {  # case name, status
    [ "$2" = 0 ] || fail "$1: status $2: $(cat "$tmp/m/err")"
    [ ! -s "$tmp/m/out" ] && [ ! -s "$tmp/m/err" ] || fail "$1: printed $(cat "$tmp/m/out" "$tmp/m/err")"
    [ ! -s "$tmp/m/apt.log" ] || fail "$1: apt-get was run: $(cat "$tmp/m/apt.log")"
}

all_build=(cmd:c++ cmd:cmake cmd:make hdr:ncursesw/curses.h)
all_test=("${all_build[@]}" cmd:tmux hdr:gtest/gtest.h)

# Nothing missing: nothing is printed or run, for a user and for root.
for uid in 1000 0; do
    machine $uid "${all_test[@]}"
    expect_quiet_success "all there, uid $uid, test" "$(step test)"
    machine $uid "${all_build[@]}"
    expect_quiet_success "all there, uid $uid, build" "$(step build)"
done

# A user is told the one line to run, naming exactly what is missing.
# clang-format off
cases=(
    "build|cmd:c++ cmd:cmake cmd:make|apt-get install libncurses-dev"
    "test|cmd:c++ cmd:cmake cmd:make hdr:ncursesw/curses.h|apt-get install libgtest-dev tmux"
    "test|cmd:c++ cmd:make cmd:tmux hdr:gtest/gtest.h|apt-get install cmake libncurses-dev"
    "build|cmd:cmake cmd:make|apt-get install g++ libncurses-dev"
    "ci|${all_test[*]}|apt-get install clang-format clang libclang-rt-dev groff-base man-db gzip file dpkg-dev lintian pkg-config libpulse-dev"
)
# clang-format on
for c in "${cases[@]}"; do
    IFS='|' read -r level things line <<<"$c"
    read -r -a present <<<"$things"
    machine 1000 "${present[@]}"
    status=$(step "$level")
    [ "$status" != 0 ] || fail "$c: a user with missing packages passed"
    [ "$(grep -c '^apt-get' "$tmp/m/err")" = 1 ] || fail "$c: not one apt-get line: $(cat "$tmp/m/err")"
    [ "$(grep '^apt-get' "$tmp/m/err")" = "$line" ] || fail "$c: said $(cat "$tmp/m/err")"
    [ ! -s "$tmp/m/apt.log" ] || fail "$c: a user's run called apt-get: $(cat "$tmp/m/apt.log")"
done
# The ci level's packages other than the tests' are not needed for make test.
machine 1000 "${all_test[@]}"
[ "$(step test)" = 0 ] || fail "make test asked for CI's tools: $(cat "$tmp/m/err")"

# Root: the package lists are brought up to date, then what is missing is
# installed without a question, and the step passes once it is there.
machine 0 cmd:c++ cmd:make hdr:ncursesw/curses.h
status=$(step test)
[ "$status" = 0 ] || fail "root's install failed with $status: $(cat "$tmp/m/err")"
expected="update | frontend=noninteractive input=no
install -y cmake libgtest-dev tmux | frontend=noninteractive input=no"
[ "$(cat "$tmp/m/apt.log")" = "$expected" ] || fail "apt-get was asked: $(cat "$tmp/m/apt.log")"
# and a second run finds nothing to do.
: >"$tmp/m/apt.log"
expect_quiet_success "root, after the install" "$(step test)"

# A failing apt-get fails the step.
machine 0 cmd:c++ cmd:cmake cmd:make
touch "$tmp/m/apt.fails"
[ "$(step build)" != 0 ] || fail "a failed apt-get install passed"
# So does a package that installs without bringing what it stands for.
machine 0 "${all_test[@]}"
status=$(step ci)
[ "$status" != 0 ] || fail "CI's tools still missing after the install passed"
grep -qF "still missing" "$tmp/m/err" || fail "no word of what is still missing: $(cat "$tmp/m/err")"
grep -q "^install -y clang-format clang " "$tmp/m/apt.log" || fail "apt-get was asked: $(cat "$tmp/m/apt.log")"

# A level it does not know is refused.
machine 0 "${all_test[@]}"
[ "$(step everything)" = 2 ] || fail "an unknown level was not refused with status 2"
[ ! -s "$tmp/m/apt.log" ] || fail "an unknown level ran apt-get"

echo "PASS: the set-up step installs what is missing as root, names the apt-get line otherwise, and is quiet when all is there"
