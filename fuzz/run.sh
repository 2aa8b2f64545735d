#!/usr/bin/env bash
# Runs every fuzz target of a LUMO_FUZZ build for a set time and fails when any finds something.
#
#     bash fuzz/run.sh BUILD_DIR SECONDS JOBS
#
# Each target starts from a scratch copy of its seed corpus (BUILD_DIR/corpus/<target>; the
# checked-in corpora in fuzz/corpus never grow). Its seeds are first run one by one: a seed that
# fails is a finding at once and is left out of the fuzzing, so that a fault already known does
# not end the run. libFuzzer then runs for SECONDS in fork mode, going on after a crash, leak or
# time-out; every such input is written to BUILD_DIR/findings/<target>/ and the log to
# BUILD_DIR/logs/<target>.log. JOBS targets run at a time.
set -uo pipefail

build=${1:?usage: run.sh BUILD_DIR SECONDS JOBS}
seconds=${2:-60}
jobs=${3:-1}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
targets_file=$build/fuzz/targets.txt
[ -f "$targets_file" ] || { echo "no fuzz build in $build (configure it with LUMO_FUZZ=ON)" >&2; exit 2; }
mapfile -t targets < <(grep -v '^$' "$targets_file")

# The targets' app homes: the settings store syncs every write, so they live in memory when they can.
scratch_root=${LUMO_FUZZ_TMP:-/dev/shm}
[ -d "$scratch_root" ] && [ -w "$scratch_root" ] || scratch_root=${TMPDIR:-/tmp}
scratch=$(mktemp -d "$scratch_root/lumo-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

mkdir -p "$build/logs"

dictionary_of() {
    case "$1" in
    answer_* | percent_coding) echo "$source_dir/fuzz/dict/json.dict" ;;
    property_list | settings_file | keyed_archive | session_archive | local_config)
        echo "$source_dir/fuzz/dict/plist.dict" ;;
    *) echo "" ;;
    esac
}

run_target() {
    local name=$1
    local program=$build/fuzz/fuzz_$name
    local corpus=$build/corpus/$name
    local findings=$build/findings/$name
    local log=$build/logs/$name.log
    local home=$scratch/$name
    rm -rf "$corpus" "$findings"
    mkdir -p "$corpus" "$findings" "$home"
    : >"$log"

    local seed
    for seed in "$source_dir/fuzz/corpus/$name"/*; do
        [ -f "$seed" ] || continue
        if TMPDIR=$home timeout 120 "$program" -rss_limit_mb=2048 "$seed" >>"$log" 2>&1; then
            cp "$seed" "$corpus/"
        else
            cp "$seed" "$findings/seed-$(basename "$seed")"
        fi
    done

    local options=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 -max_total_time="$seconds"
        -timeout=25 -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1)
    local dictionary
    dictionary=$(dictionary_of "$name")
    [ -n "$dictionary" ] && options+=(-dict="$dictionary")
    TMPDIR=$home "$program" "${options[@]}" "$corpus" >>"$log" 2>&1
    echo "$?" >"$home.status"
}

running=0
for name in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
    echo "== fuzzing $name for ${seconds}s"
    run_target "$name" &
    running=$((running + 1))
done
wait

failed=0
printf '\n%-20s %10s %8s %8s  %s\n' target runs corpus findings status
for name in "${targets[@]}"; do
    log=$build/logs/$name.log
    # The last progress line of the fork mode: "#N: cov: C ft: F corp: K exec/s: E ...".
    progress=$(grep -E '^#[0-9]+: cov:' "$log" | tail -1)
    runs=$(sed -nE 's/^#([0-9]+):.*/\1/p' <<<"$progress")
    corp=$(sed -nE 's/.* corp: ([0-9]+).*/\1/p' <<<"$progress")
    count=$(find "$build/findings/$name" -type f | wc -l)
    status=$(cat "$scratch/$name.status" 2>/dev/null || echo "?")
    verdict=ok
    if [ "$count" -gt 0 ]; then
        verdict="FOUND (see findings/$name)"
        failed=1
    elif [ "$status" != 0 ]; then
        verdict="libFuzzer ended with $status (see logs/$name.log)"
        failed=1
    fi
    printf '%-20s %10s %8s %8s  %s\n' "$name" "${runs:-?}" "${corp:-?}" "$count" "$verdict"
done
exit "$failed"
