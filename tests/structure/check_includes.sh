#!/usr/bin/env bash
# Include-direction guard: every layer may include only the layers below it.
# Usage: check_includes.sh SOURCE_DIR   (the folder that holds platform/, kit/, core/...)
# Prints each offending FILE:LINE with the rule it breaks and exits 1; exits 0 when clean.
set -uo pipefail

# One rule a row: KIND|FOLDERS|HEADERS|WHY
#   only  - files in FOLDERS may include nothing but HEADERS
#   never - files in FOLDERS must not include any of HEADERS
# FOLDERS and HEADERS are space-separated, relative to SOURCE_DIR; HEADERS are
# shell patterns (`*` spans sub-folders). System headers <...> are never checked.
RULES=(
    "only|platform|platform/*|the platform is below everything"
    "only|kit|kit/* platform/* core/Program.h core/Modes.h help/Help.h|the kit is below every screen; it opens help on F1 and reads the program record"
    "never|operations analysis printing utility help|tickets/TicketsScreen.h|only the main menu and the tickets screen itself open the tickets screen"
)

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
    echo "usage: $0 SOURCE_DIR" >&2
    exit 2
fi
root=${1%/}

matches_any() {  # header, patterns...
    local header=$1 pattern
    shift
    for pattern in "$@"; do
        # shellcheck disable=SC2053  # the pattern is meant to glob
        [[ $header == $pattern ]] && return 0
    done
    return 1
}

# A quoted include is resolved next to the including file first, as the compiler does,
# so "Colors.h" inside platform/terminal/ counts as platform/terminal/Colors.h, and
# "../kit/Keys.h" cannot slip past a rule.
resolve() {  # file (relative to root), header
    local dir candidate=$2
    dir=$(dirname "$1")
    [ -f "$root/$dir/$2" ] && candidate=$dir/$2
    realpath -m --relative-to="$root" "$root/$candidate"
}

scanned=0
broken=0
while IFS= read -r -d '' path; do
    file=${path#"$root"/}
    scanned=$((scanned + 1))
    lineNo=0
    while IFS= read -r line || [ -n "$line" ]; do
        lineNo=$((lineNo + 1))
        [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
        header=$(resolve "$file" "${BASH_REMATCH[1]}")
        for rule in "${RULES[@]}"; do
            IFS='|' read -r kind folders headers why <<<"$rule"
            inFolder=0
            for folder in $folders; do
                [[ $file == "$folder"/* ]] && inFolder=1
            done
            [ $inFolder = 1 ] || continue
            read -r -a patterns <<<"$headers"
            case $kind in
                only) matches_any "$header" "${patterns[@]}" && continue ;;
                never) matches_any "$header" "${patterns[@]}" || continue ;;
                *) echo "bad rule kind '$kind' in $0" >&2; exit 2 ;;
            esac
            if [ "$kind" = only ]; then
                rule="${folders// //, }/ may include only ${headers// /, }"
            else
                rule="${folders// //, }/ must not include ${headers// /, }"
            fi
            echo "$root/$file:$lineNo: includes \"$header\", but $rule ($why)"
            broken=$((broken + 1))
        done
    done <"$path"
done < <(find "$root" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0 | sort -z)

# A wrong folder would otherwise pass with nothing checked.
if [ $scanned = 0 ]; then
    echo "no C++ sources under $root" >&2
    exit 2
fi
if [ $broken -gt 0 ]; then
    echo "$broken include(s) break the include direction" >&2
    exit 1
fi
echo "include direction kept in $scanned files"
