#!/usr/bin/env bash
# The manual page renders without a warning and names every option of
# --help, the files the program reads and writes, the environment and the
# exit statuses.
# Usage: test_man_page.sh MAN_PAGE PROGRAM
set -u
page="${1:?usage: $0 MAN_PAGE PROGRAM}"
prog="${2:?usage: $0 MAN_PAGE PROGRAM}"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
if ! command -v groff >/dev/null 2>&1; then
    echo "SKIP: groff is not installed (.ci/run installs it)"
    exit 0
fi
warnings="$(groff -ww -man -z "$page" 2>&1)"
[ -z "$warnings" ] || fail "groff warns: $warnings"
if command -v man >/dev/null 2>&1; then
    warnings="$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "man warns: $warnings"
fi
text="$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null | sed 's/‐/-/g; s/−/-/g')"

for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT "EXIT STATUS"; do
    grep -qx "$section" <<<"$text" || fail "no $section section"
done
options="$("$prog" --help | grep -oE -- '(^|[ ,])--?[a-zA-Z][a-zA-Z-]*' | tr -d ' ,' | sort -u)"
[ -n "$options" ] || fail "--help names no option"
for option in $options; do
    grep -qF -- "$option" <<<"$text" || fail "the page does not name $option"
done
for name in VARNEK.SET .LOG .BAK .TXT VARNEK.PRN .R01 .R99 WHEELS- WL VARNEK.HLP VARNEK_DATA check draws D6-49.TXT; do
    grep -qF -- "$name" <<<"$text" || fail "the page does not name $name"
done
for status in 0 1 2; do
    grep -qE "^ +$status +[A-Za-z]" <<<"$text" || fail "exit status $status is not described"
done
echo "PASS: the manual page renders cleanly and names every option, file and status"
