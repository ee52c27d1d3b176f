#!/usr/bin/env bash
# The Debian package: CPack builds it from the build tree, as `make package`
# does; its files are those `cmake --install --strip` (as `make install` runs
# it) puts under /usr, the program stripped, its dependencies come from the
# program's shared libraries (the sound library, opened at run time, only
# recommended), and lintian reports no error on it, nor a hardening tag where
# the build is hardened.
# Usage: test_package.sh BUILD_DIR
set -u
build="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in dpkg-deb cpack; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (.ci/run installs it)"
        exit 0
    fi
done
tmp="$(mktemp -d "${TMPDIR:-/tmp}/varnek-package.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$tmp/cpack.log")"
debs=("$tmp"/out/varnek_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "no single .deb was made: $(ls "$tmp/out")"
deb=${debs[0]}

cmake --install "$build" --prefix "$tmp/root/usr" --strip >"$tmp/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$tmp/install.log")"
(cd "$tmp/root" && find . -type f | sort) >"$tmp/installed"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort >"$tmp/packaged"
diff -u "$tmp/installed" "$tmp/packaged" >"$tmp/diff" ||
    fail "the package's files differ from the install: $(cat "$tmp/diff")"
grep -qx './usr/share/varnek/VARNEK.HLP' "$tmp/packaged" || fail "no help file in the package"
grep -qx './usr/share/doc/varnek/copyright' "$tmp/packaged" || fail "no copyright file"

depends="$(dpkg-deb -f "$deb" Depends)"
case "$depends" in
    *libncursesw6* | *libncurses6*) ;;
    *) fail "the dependencies do not name ncurses: $depends" ;;
esac
# A run with sound off must not need the sound library: it is never a
# dependency, and the package recommends it when the program can open it.
recommends="$(dpkg-deb -f "$deb" Recommends)"
case "$depends" in
    *libpulse*) fail "the package depends on the sound library: $depends" ;;
esac
if grep -aq 'libpulse-simple\.so' "$tmp/root/usr/bin/varnek"; then
    case "$recommends" in
        *libpulse0*) ;;
        *) fail "the program opens the sound library, but the package does not recommend libpulse0: '$recommends'" ;;
    esac
elif [ -n "$recommends" ]; then
    fail "the program has no sound library to open, yet the package recommends '$recommends'"
fi

# The installed program and the packaged one are the same file, stripped.
dpkg-deb -x "$deb" "$tmp/unpacked"
cmp -s "$tmp/root/usr/bin/varnek" "$tmp/unpacked/usr/bin/varnek" ||
    fail "the installed program differs from the packaged one"
for program in "$tmp/root/usr/bin/varnek" "$tmp/unpacked/usr/bin/varnek"; do
    case "$(file -b "$program")" in
        *", stripped"*) ;;
        *) fail "${program#"$tmp"/} is not stripped: $(file -b "$program")" ;;
    esac
done
# The copyright file carries the LICENSE's text.
grep -qF "Permission is hereby granted, free of charge" "$tmp/unpacked/usr/share/doc/varnek/copyright" ||
    fail "the copyright file lacks the license text"

if ! command -v lintian >/dev/null 2>&1; then
    echo "SKIP (lintian): lintian is not installed (.ci/run installs it); the file list matches"
    exit 0
fi
lintian -I --pedantic "$deb" >"$tmp/lintian" 2>&1
if grep -q '^E:' "$tmp/lintian"; then
    fail "lintian reports errors: $(cat "$tmp/lintian")"
fi
# Sanitizer and debug builds are not hardened; their packages are not shipped.
if grep -q '^VARNEK_HARDENED:INTERNAL=ON$' "$build/CMakeCache.txt"; then
    if grep -q 'hardening-no-' "$tmp/lintian"; then
        fail "lintian finds the program not hardened: $(grep 'hardening-no-' "$tmp/lintian")"
    fi
    echo "PASS: the package holds what the install does, stripped, and lintian finds no error or hardening tag"
else
    echo "PASS: the package holds what the install does, stripped, and lintian finds no error (not a hardened build)"
fi
