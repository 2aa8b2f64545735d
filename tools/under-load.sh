#!/usr/bin/env bash
# Runs a command while busy processes hold every core: LOAD_PER_CORE of them per core (2 unless
# set), each a plain busy loop at the command's own priority, so the command shares every core as
# on a machine full of other builds. A test or a walk that passes only on a quiet machine fails
# here.
#
#   tools/under-load.sh COMMAND [ARGS...]
#   LOAD_PER_CORE=3 tools/under-load.sh make run JOBS=4
#   tools/under-load.sh bash -c 'cd build/test && ctest -R CourseListTest --repeat until-fail:20'
#
# The busy processes end with the command (also when it fails or is interrupted); the command's
# exit status is the script's. It prints the load it ran under and how long the command took.
set -u
per_core=${LOAD_PER_CORE:-2}
cores=$(nproc)
count=$((per_core * cores))
if [ $# -eq 0 ]; then
    echo "usage: $0 COMMAND [ARGS...]" >&2
    exit 2
fi

busy=()
stop_busy() {
    for pid in "${busy[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait "${busy[@]}" 2>/dev/null
    busy=()
}
trap stop_busy EXIT
trap 'exit 130' INT TERM

for _ in $(seq "$count"); do
    # A shell busy loop: it only burns a core, touching no file and no memory worth naming.
    bash -c 'while :; do :; done' &
    busy+=($!)
done
echo "under-load: $count busy processes ($per_core per core, $cores cores)" >&2

start=$(date +%s)
"$@"
status=$?
echo "under-load: exit $status after $(( $(date +%s) - start )) s, load average $(cut -d' ' -f1-3 /proc/loadavg)" >&2
exit $status
