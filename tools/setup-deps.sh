#!/usr/bin/env bash
# Finds what building or testing VARNEK needs and is missing, and installs it
# from Debian's packages when run as root; otherwise prints the one apt-get
# line to run and fails. Nothing is done when nothing is missing.
#
#   setup-deps.sh build   what `make run` needs: a C++20 compiler, CMake, make, ncursesw
#   setup-deps.sh test    and what `make test` needs: GoogleTest, tmux
#   setup-deps.sh ci      and what CI checks beyond the tests: clang-format, the fuzz
#                         toolchain, the manual page's and the package's tools, the
#                         sound server's library
#
# Each need is looked for itself (a command on PATH, a header the compiler
# finds), so what was installed another way counts as there. apt-get never
# asks: -y, no debconf questions, no standard input.
set -euo pipefail

level="${1:-}"
case "$level" in
    build | test | ci) ;;
    *)
        echo "usage: $0 build|test|ci" >&2
        exit 2
        ;;
esac

# The compiler CMake picks: CXX, else c++, else g++.
compiler=""
find_compiler() {
    local c
    compiler=""
    for c in ${CXX:-} c++ g++; do
        if command -v "$c" >/dev/null 2>&1; then
            compiler="$c"
            return
        fi
    done
}

# Whether the compiler finds the header (without a compiler, no header counts).
has_header() {
    [ -n "$compiler" ] &&
        printf '#include <%s>\n' "$1" | "$compiler" -E -x c++ - -o /dev/null >/dev/null 2>&1
}

has_command() { command -v "$1" >/dev/null 2>&1; }

# libFuzzer's runtime, which clang links from its own runtime folder.
has_fuzzer_runtime() {
    local dir
    has_command clang++ && dir="$(clang++ -print-runtime-dir 2>/dev/null)" &&
        { [ -f "$dir/libclang_rt.fuzzer-x86_64.a" ] || [ -f "$dir/libclang_rt.fuzzer.a" ]; }
}

missing=()
need() {  # package, check...
    local package="$1"
    shift
    "$@" || missing+=("$package")
}

find_missing() {
    missing=()
    find_compiler
    need g++ test -n "$compiler"
    need cmake has_command cmake
    need make has_command make
    need libncurses-dev has_header ncursesw/curses.h
    if [ "$level" != build ]; then
        need libgtest-dev has_header gtest/gtest.h
        need tmux has_command tmux
    fi
    if [ "$level" = ci ]; then
        need clang-format has_command clang-format
        need clang has_command clang++
        need libclang-rt-dev has_fuzzer_runtime
        need groff-base has_command groff
        need man-db has_command man
        need gzip has_command gzip
        need file has_command file
        need dpkg-dev has_command dpkg-shlibdeps
        need lintian has_command lintian
        # Tones through the sound server: the program builds without them.
        need pkg-config has_command pkg-config
        need libpulse-dev has_header pulse/simple.h
    fi
    return 0
}

find_missing
[ ${#missing[@]} = 0 ] && exit 0

if [ "$(id -u 2>/dev/null || echo "$EUID")" != 0 ]; then
    case "$level" in
        build) for="make run" ;;
        test) for="make test" ;;
        ci) for="CI" ;;
    esac
    echo "missing for $for: ${missing[*]}; install them as root with:" >&2
    echo "apt-get install ${missing[*]}" >&2
    exit 1
fi

echo "installing the missing packages: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update </dev/null
apt-get install -y "${missing[@]}" </dev/null

# A package that installed without bringing what it stands for is no help.
wanted=("${missing[@]}")
hash -r
find_missing
if [ ${#missing[@]} -gt 0 ]; then
    echo "still missing after installing ${wanted[*]}: ${missing[*]}" >&2
    exit 1
fi
