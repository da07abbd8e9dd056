#!/usr/bin/env bash
# Time and memory of Convert in the window (offscreen) on a million and on ten million
# records: the window bench (tests/app/window_convert_bench) converts a generated file
# of WGS84 points around Pulau Pinang with the map shown and the window painted every
# 50 ms throughout, then lists the last page. Prints the bench's own figures and the
# process's elapsed time and peak resident memory as /usr/bin/time measures them, then
# the command line's time for the same job on the same file and whether the two outputs
# are the same bytes.
# The window is held to 1,000,000 records in under 2 s and 80 MiB, and 10,000,000 in
# 400 MiB.
#
#   bench/window.sh [RECORDS...]        default: 1000000 10000000
#   BUILD=build-rel bench/window.sh 1000000
set -euo pipefail
cd "$(dirname "$0")/.."

bench="${BUILD:-build}/tests/app/window_convert_bench"
[ -x "$bench" ] || { echo "window.sh: build $bench first (cmake --build ... --target window_convert_bench)" >&2; exit 2; }
[ $# -gt 0 ] || set -- 1000000 10000000

export QT_QPA_PLATFORM=offscreen
export TANJOVA_CONVERT="${BUILD:-build}/src/cli/tanjova-convert"
for records in "$@"; do
  echo "== $records records"
  report=$(mktemp)
  /usr/bin/time -v -o "$report" "$bench" "$records"
  awk -F': ' '/Elapsed \(wall clock\)/ { print "process elapsed: " $2 }
              /User time/ { user = $2 } /System time/ { printf "process processor time: %.2f s (user %.2f, system %.2f; the elapsed time counts a loaded machine too)\n", user + $2, user, $2 }
              /Maximum resident set size/ { printf "process peak resident memory: %.0f MiB\n", $2 / 1024 }' "$report"
  rm -f "$report"
done
