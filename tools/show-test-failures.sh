#!/usr/bin/env bash
# Prints, after a failed ctest run, what each failed test wrote (its last lines), so that the end of
# a long log says why the run failed. The tests run unsymbolized; sanitizer stacks are symbolized
# here. Usage: show-test-failures.sh <build dir>
build=${1:-.}
failed="$build/Testing/Temporary/LastTestsFailed.log"
log="$build/Testing/Temporary/LastTest.log"
[ -f "$failed" ] && [ -f "$log" ] || exit 0
echo "== output of the failed tests"
symbolize=cat
if command -v asan_symbolize-14 >/dev/null && command -v python3 >/dev/null; then
    symbolize="asan_symbolize-14 -d"
fi
while IFS=: read -r _ name; do
    [ -n "$name" ] || continue
    echo "---- $name"
    awk -v name="$name" '
        $0 ~ "Testing: " && index($0, "Testing: " name) && length($0) == index($0, "Testing: " name) + length("Testing: " name) - 1 { on = 1; next }
        on && /^<end of output>/ { exit }
        on { print }
    ' "$log" | grep -v "^\[ *\(RUN\|OK\) *\]" | tail -n 80 | $symbolize
done < "$failed"
