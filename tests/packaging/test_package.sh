#!/usr/bin/env bash
# The Debian package: CPack builds it from the build tree, as `make package`
# does; its files are those `cmake --install` puts under /usr, its
# dependencies come from the program's shared libraries, and lintian reports
# no error on it.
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

cmake --install "$build" --prefix "$tmp/root/usr" >"$tmp/install.log" 2>&1 ||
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
# The copyright file carries the LICENSE's text.
dpkg-deb -x "$deb" "$tmp/unpacked"
grep -qF "Permission is hereby granted, free of charge" "$tmp/unpacked/usr/share/doc/varnek/copyright" ||
    fail "the copyright file lacks the license text"

if ! command -v lintian >/dev/null 2>&1; then
    echo "SKIP (lintian): lintian is not installed (.ci/run installs it); the file list matches"
    exit 0
fi
lintian "$deb" >"$tmp/lintian" 2>&1
if grep -q '^E:' "$tmp/lintian"; then
    fail "lintian reports errors: $(cat "$tmp/lintian")"
fi
echo "PASS: the package holds what the install does, and lintian finds no error"
