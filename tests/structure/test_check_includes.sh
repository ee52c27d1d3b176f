#!/usr/bin/env bash
# Shows the include guard works: it passes a tree that keeps every rule, reports each
# wrong include and each cycle of a tree that breaks them (file, line, rule) and
# nothing else, and refuses a folder with no sources, or a file that belongs to no
# layer, instead of passing it.
#
# Each fixtures/NAME/ other than clean/ is a tree that must fail with exactly the
# report in fixtures/NAME.expected:
#   broken                       many wrong includes across the layers at once
#   store_includes_screen        a ticket store header including a screen
#   operation_includes_winnings  an operation including the winnings screen
#   kit_includes_program         a kit source including core/Program.h
#   kit_angle_include            <operations/Generate.h> in the kit
#   module_cycle                 two modules of one layer that include each other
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

for tree in "$here"/fixtures/*/; do
    name=$(basename "$tree")
    [ "$name" = clean ] && continue
    out=$(cd "$tree" && bash "$guard" src 2>/dev/null)
    rc=$?
    [ $rc = 1 ] || fail "$name: exit $rc, expected 1"
    if ! diff -u "$here/fixtures/$name.expected" <(echo "$out"); then
        fail "$name: report differs from fixtures/$name.expected"
    fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/empty"
bash "$guard" "$scratch/empty" >/dev/null 2>&1
rc=$?
[ $rc = 2 ] || fail "folder without sources: exit $rc, expected 2"
bash "$guard" "$scratch/missing" >/dev/null 2>&1
rc=$?
[ $rc = 2 ] || fail "missing folder: exit $rc, expected 2"
mkdir -p "$scratch/unlayered/gadgets"
echo '#pragma once' >"$scratch/unlayered/gadgets/Gadget.h"
out=$(bash "$guard" "$scratch/unlayered" 2>&1)
rc=$?
[ $rc = 2 ] || fail "file of no layer: exit $rc, expected 2"
[[ $out == *"gadgets/Gadget.h: not in any layer"* ]] || fail "file of no layer not named:"$'\n'"$out"

[ $failed = 0 ] && echo "include guard self-test passed"
exit $failed
