#!/usr/bin/env bash
# Runs every fuzz target side by side, each until it has made RUNS executions
# or SECONDS have passed, over a working corpus grown from the committed seeds
# and the shipped data files. Prints the executions of each target; fails when
# any target found a crash, a hang, a leak or a broken property (the input is
# kept under BUILD/fuzz-artifacts/).
#   usage: run.sh BUILD SECONDS RUNS
set -uo pipefail
build=$1
seconds=$2
runs=$3
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

mkdir -p "$build/fuzz-artifacts" "$build/fuzz-logs"
status=0
pids=()
names=()
for source in "$here"/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    corpus="$build/fuzz-corpus/$name"
    mkdir -p "$corpus"
    cp -n "$here/seeds/$name"/* "$corpus/" 2>/dev/null
    case $name in
    fuzz_wheel_directory) cp -n "$root"/data/wheels/WHEELS-*.DAT "$corpus/" 2>/dev/null ;;
    fuzz_help_file) [ -f "$build/data/VARNEK.HLP" ] && cp -n "$build/data/VARNEK.HLP" "$corpus/" ;;
    esac
    "$build/$name" "$corpus" -max_total_time="$seconds" -runs="$runs" -timeout=10 \
        -rss_limit_mb=2048 -max_len=20000 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-artifacts/$name-" >"$build/fuzz-logs/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
done
for i in "${!pids[@]}"; do
    name=${names[$i]}
    if wait "${pids[$i]}"; then
        result=ok
    else
        result=FAILED
        status=1
    fi
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-logs/$name.log" | grep -o '[0-9]*$')
    secs=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$build/fuzz-logs/$name.log" | grep -o 'in [0-9]*' | grep -o '[0-9]*')
    printf '%-22s %-6s %12s executions %6s s\n' "$name" "$result" "${execs:-?}" "${secs:-?}"
    [ "$result" = ok ] || tail -n 30 "$build/fuzz-logs/$name.log"
done
exit $status
