#!/usr/bin/env bash
# Runs every fuzz target of a LUMO_FUZZ build for a set time and fails when any finds something.
#
#     bash fuzz/run.sh BUILD_DIR SECONDS JOBS
#
# Each target starts from a scratch copy of its seed corpus (BUILD_DIR/corpus/<target>; the
# checked-in corpora in fuzz/corpus never grow). Its seeds are first run one by one: a seed that
# fails is a finding at once and is left out of the fuzzing, so that a fault already known does
# not end the run. libFuzzer then runs for SECONDS; when it stops on a crash, leak, failed check
# or time-out it starts again on the grown corpus for the time left. Every such input is written
# to BUILD_DIR/findings/<target>/ (failing seeds as seed-<name>) and the log to
# BUILD_DIR/logs/<target>.log. JOBS targets run at a time; FUZZ_TARGETS names a few instead of all.
set -uo pipefail

build=${1:?usage: run.sh BUILD_DIR SECONDS JOBS}
seconds=${2:-60}
jobs=${3:-1}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
targets_file=$build/fuzz/targets.txt
[ -f "$targets_file" ] || { echo "no fuzz build in $build (configure it with LUMO_FUZZ=ON)" >&2; exit 2; }
mapfile -t targets < <(grep -v '^$' "$targets_file")
# FUZZ_TARGETS="a b" runs only those targets.
if [ -n "${FUZZ_TARGETS:-}" ]; then
    read -ra targets <<<"$FUZZ_TARGETS"
fi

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

    # An input is slow only when it reaches the time-out: on a loaded machine libFuzzer's own
    # 10-second mark writes ordinary inputs out as slow units.
    local options=(-timeout=25 -report_slow_units=25 -rss_limit_mb=2048 -artifact_prefix="$findings/"
        -print_final_stats=1 -print_funcs=0 -reload=0)
    local dictionary
    dictionary=$(dictionary_of "$name")
    [ -n "$dictionary" ] && options+=(-dict="$dictionary")
    local deadline=$((SECONDS + seconds))
    local left before sessions=0 status=0
    while left=$((deadline - SECONDS)); [ "$left" -gt 0 ] && [ "$sessions" -lt 200 ]; do
        sessions=$((sessions + 1))
        before=$(find "$findings" -type f | wc -l)
        TMPDIR=$home "$program" "${options[@]}" -max_total_time="$left" "$corpus" >>"$log" 2>&1
        status=$?
        # 0: the time ran out. Otherwise it stopped on a finding and goes on, unless it left none
        # (libFuzzer could not run at all).
        [ "$status" -eq 0 ] && break
        [ "$(find "$findings" -type f | wc -l)" -gt "$before" ] || break
    done
    echo "$status $sessions" >"$home.status"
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
printf '\n%-18s %9s %7s %9s %8s  %s\n' target runs corpus sessions findings status
for name in "${targets[@]}"; do
    log=$build/logs/$name.log
    runs=$(sed -nE 's/^stat::number_of_executed_units: ([0-9]+)$/\1/p' "$log" | awk '{ n += $1 } END { print n + 0 }')
    corpus=$(find "$build/corpus/$name" -type f | wc -l)
    count=$(find "$build/findings/$name" -type f | wc -l)
    read -r status sessions <"$scratch/$name.status" || { status="?"; sessions="?"; }
    verdict=ok
    if [ "$count" -gt 0 ]; then
        verdict="FOUND"
        failed=1
    elif [ "$status" != 0 ]; then
        verdict="libFuzzer ended with $status (see logs/$name.log)"
        failed=1
    fi
    printf '%-18s %9s %7s %9s %8s  %s\n' "$name" "$runs" "$corpus" "$sessions" "$count" "$verdict"
    # What the findings were, once per kind.
    if [ "$count" -gt 0 ]; then
        grep -hE '^SUMMARY: |^fuzz check failed: |runtime error: ' "$log" | sed -E 's/ \(BuildId: [0-9a-f]+\)//; s/0x[0-9a-f]+/0x.../g' |
            sort | uniq -c | sort -rn | head -8 | sed 's/^/      /'
        for seed in "$build/findings/$name"/seed-*; do
            [ -f "$seed" ] && echo "      a seed fails: $(basename "$seed" | sed 's/^seed-//')"
        done
    fi
done
[ "$failed" -eq 0 ] && echo "no findings" || echo "findings under $build/findings/"
exit "$failed"
