#!/usr/bin/env bash
# Shows the include guard works: it passes a tree that keeps every rule, reports each
# wrong include of a tree that breaks them (file, line, rule) and nothing else, and
# refuses a folder with no sources instead of passing it.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
guard=$here/check_includes.sh
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

out=$(cd "$here/fixtures/clean" && bash "$guard" src 2>&1)
rc=$?
[ $rc = 0 ] || fail "clean tree: exit $rc, expected 0"$'\n'"$out"

out=$(cd "$here/fixtures/broken" && bash "$guard" src 2>/dev/null)
rc=$?
[ $rc = 1 ] || fail "broken tree: exit $rc, expected 1"
if ! diff -u "$here/fixtures/broken.expected" <(echo "$out"); then
    fail "broken tree: report differs from fixtures/broken.expected"
fi

empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
bash "$guard" "$empty" >/dev/null 2>&1
rc=$?
[ $rc = 2 ] || fail "folder without sources: exit $rc, expected 2"
bash "$guard" "$empty/missing" >/dev/null 2>&1
rc=$?
[ $rc = 2 ] || fail "missing folder: exit $rc, expected 2"

[ $failed = 0 ] && echo "include guard self-test passed"
exit $failed
