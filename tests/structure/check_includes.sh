#!/usr/bin/env bash
# Include-direction guard: every layer may include only its own layer and the layers below
# it, and no two modules (a header and its source taken as one) include each other round.
# Usage: check_includes.sh SOURCE_DIR   (the folder that holds platform/, kit/, core/...)
# Prints each offending FILE:LINE with the rule it breaks, and each cycle, and exits 1;
# exits 0 when clean, 2 when SOURCE_DIR holds no sources or a file has no layer.
set -uo pipefail

# The layers, lowest first, one a row: NAME|FILES|WHY
# A file belongs to the first row whose FILES (shell patterns relative to SOURCE_DIR,
# `*` spans sub-folders) match it. Rows marked "exception" take files out of their
# folder's layer and put them lower, because layers below their folder use them.
# CMakeLists.txt builds one library of each row, linking only the rows above it here.
LAYERS=(
    "platform|platform/*|the services of the machine, below everything"
    "kit|kit/*|the screen, keys, forms and lists; it knows nothing of the program above it"
    "records|core/Program.h core/Modes.h core/SettingsState.h analysis/WinningState.h operations/WheelListState.h tickets/TicketStore.h tickets/WorkTicket.h tickets/FilterState.h tickets/TicketsViewState.h tickets/LogFile.* tickets/RecoveryFile.*|the program record, the records it holds, and the LOG and recovery files of the ticket store"
    "shared screens|core/Settings.* core/Failures.* core/TitleScreen.* tickets/TicketFilter.* tickets/TicketPanel.* tickets/LogFileNameDialog.*|exception: the settings file, the failure box, the title, the filter's judgement, the ticket panel and the LOG name dialog serve screens of every layer"
    "help|help/*|the help viewer every screen opens"
    "reports|printing/PrintStream.* printing/ReportPrinter.* printing/WheelReport.*|exception: the wheel and the analyses print their reports through these, so they stand below operations"
    "operations|operations/*|the ticket operations of the tickets screen"
    "analysis|analysis/* printing/DrawReports.*|odds, statistics, checking and the winnings screen"
    "printing|printing/*|the Print Tickets dialog"
    "utility|utility/*|the utility screen"
    "tickets screen|tickets/*|the tickets screen, which runs the operations"
    "core screens|core/*|the main menu, setup and start-up"
    "main|main.cpp|the program"
)

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
    echo "usage: $0 SOURCE_DIR" >&2
    exit 2
fi
root=${1%/}

# Prints the layer number of a path (relative to root), or nothing.
layer_of() {
    local path=$1 i pattern
    for i in "${!LAYERS[@]}"; do
        IFS='|' read -r _ files _ <<<"${LAYERS[$i]}"
        for pattern in $files; do
            # shellcheck disable=SC2053  # the pattern is meant to glob
            if [[ $path == $pattern ]]; then
                echo "$i"
                return
            fi
        done
    done
}
layer_name() { IFS='|' read -r name _ <<<"${LAYERS[$1]}"; echo "$name"; }
layer_why() { IFS='|' read -r _ _ why <<<"${LAYERS[$1]}"; echo "$why"; }

# The layers a layer may include, for messages: "kit, platform".
below() {
    local i out=""
    for ((i = $1; i >= 0; i--)); do
        out+="${out:+, }$(layer_name "$i")"
    done
    echo "$out"
}

# A quoted include is resolved next to the including file first, as the compiler does,
# so "Colors.h" inside platform/terminal/ counts as platform/terminal/Colors.h, and
# "../kit/Keys.h" cannot slip past a rule. An angle-bracket include is the project's
# when it names a file under root; otherwise it is the system's and not checked.
resolve() {  # file (relative to root), header, quoted|angle
    local dir candidate=$2
    dir=$(dirname "$1")
    if [ "$3" = quoted ] && [ -f "$root/$dir/$2" ]; then
        candidate=$dir/$2
    fi
    realpath -m --relative-to="$root" "$root/$candidate"
}

module_of() { echo "${1%.*}"; }

declare -A layerOf   # path -> layer number
declare -A edges     # module -> space-separated modules it includes
declare -A edgeSeen  # "from to" -> 1
scanned=0
broken=0
unlayered=0

file_layer() {  # path; caches, and reports a file with no layer once
    if [ -z "${layerOf[$1]+x}" ]; then
        layerOf[$1]=$(layer_of "$1")
        if [ -z "${layerOf[$1]}" ]; then
            echo "$root/$1: not in any layer of the table in $0" >&2
            unlayered=$((unlayered + 1))
        fi
    fi
    REPLY=${layerOf[$1]}
}

while IFS= read -r -d '' path; do
    file=${path#"$root"/}
    scanned=$((scanned + 1))
    file_layer "$file"
    fileLayer=$REPLY
    fileModule=$(module_of "$file")
    lineNo=0
    while IFS= read -r line || [ -n "$line" ]; do
        lineNo=$((lineNo + 1))
        if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            header=$(resolve "$file" "${BASH_REMATCH[1]}" quoted)
            shown="\"${BASH_REMATCH[1]}\""
        elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
            [ -f "$root/${BASH_REMATCH[1]}" ] || continue
            header=$(resolve "$file" "${BASH_REMATCH[1]}" angle)
            shown="<${BASH_REMATCH[1]}>"
        else
            continue
        fi
        [ "$shown" = "\"$header\"" ] || shown="$shown ($header)"
        headerModule=$(module_of "$header")
        if [ "$headerModule" != "$fileModule" ] && [ -z "${edgeSeen["$fileModule $headerModule"]+x}" ]; then
            edgeSeen["$fileModule $headerModule"]=1
            edges[$fileModule]+=" $headerModule"
        fi
        file_layer "$header"
        headerLayer=$REPLY
        [ -n "$fileLayer" ] && [ -n "$headerLayer" ] || continue
        [ "$headerLayer" -le "$fileLayer" ] && continue
        echo "$root/$file:$lineNo: includes $shown of the $(layer_name "$headerLayer") layer," \
            "but the $(layer_name "$fileLayer") layer may include only" \
            "$(below "$fileLayer") ($(layer_why "$fileLayer"))"
        broken=$((broken + 1))
    done <"$path"
done < <(find "$root" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0 | sort -z)

# A wrong folder would otherwise pass with nothing checked.
if [ $scanned = 0 ]; then
    echo "no C++ sources under $root" >&2
    exit 2
fi

# Cycles between modules: a depth-first walk, each edge back to a module still on the
# walk closes one.
declare -A state  # module -> 1 on the walk, 2 done
stack=()
cycles=0
visit() {
    local module=$1 next i cycle
    state[$module]=1
    stack+=("$module")
    for next in ${edges[$module]:-}; do
        if [ "${state[$next]:-0}" = 1 ]; then
            cycle=""
            for ((i = ${#stack[@]} - 1; i >= 0; i--)); do
                cycle="${stack[$i]}${cycle:+ -> }$cycle"
                [ "${stack[$i]}" = "$next" ] && break
            done
            echo "$root: modules include each other round: $cycle -> $next"
            cycles=$((cycles + 1))
        elif [ "${state[$next]:-0}" = 0 ]; then
            visit "$next"
        fi
    done
    unset 'stack[${#stack[@]}-1]'
    state[$module]=2
}
while IFS= read -r module; do
    [ "${state[$module]:-0}" = 0 ] && visit "$module"
done < <(printf '%s\n' "${!edges[@]}" | sort)

if [ $unlayered -gt 0 ]; then
    echo "$unlayered file(s) belong to no layer" >&2
    exit 2
fi
if [ $broken -gt 0 ] || [ $cycles -gt 0 ]; then
    echo "$broken include(s) break the layer order, $cycles cycle(s) between modules" >&2
    exit 1
fi
echo "layer order kept and no cycle in $scanned files"
