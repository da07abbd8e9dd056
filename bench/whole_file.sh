#!/usr/bin/env bash
# Whole-process throughput of tanjova-convert through route 7 (WGS84 to the
# geocentric Cassini-Soldner grid of Pulau Pinang, the default job): generates a
# file of POINTS records around Pulau Pinang, converts it RUNS times and prints the
# best and the median time per point, by the clock and in processor time.
#
#   bench/whole_file.sh [POINTS] [RUNS]       defaults: 1000000 points, 5 runs
#   BUILD=build-job bench/whole_file.sh
set -euo pipefail
cd "$(dirname "$0")/.."

points=${1:-1000000}
runs=${2:-5}
convert="${BUILD:-build}/src/cli/tanjova-convert"
[ -x "$convert" ] || { echo "whole_file: build $convert first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$points" 'BEGIN {
  srand(20261213);
  for (i = 1; i <= n; i++)
    printf "PP%d,%.9f,%.9f,%.3f\n", i, 100.15 + 0.4 * rand(), 5.1 + 0.45 * rand(), 800 * rand();
}' >"$work/points.csv"

# Wall-clock and processor (user + system) seconds of each run.
: >"$work/times"
for ((r = 0; r < runs; r++)); do
  /usr/bin/time -f "%e %U %S" -o "$work/time" "$convert" "$work/points.csv" >/dev/null
  cat "$work/time" >>"$work/times"
done
lines=$(wc -l <"$work/points-cas.csv")
[ "$lines" -eq "$points" ] || { echo "whole_file: $lines output lines for $points points" >&2; exit 1; }

# One sorted column each of wall-clock and processor seconds.
awk '{ print $1 }' "$work/times" | sort -g >"$work/wall"
awk '{ print $2 + $3 }' "$work/times" | sort -g >"$work/cpu"
report() {  # label, file of sorted seconds
  awk -v label="$1" -v n="$points" '
    { t[NR] = $1 }
    END {
      m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2;
      printf "%-10s best %.3f s = %.3f us per point, median %.3f us per point\n",
             label, t[1], t[1] / n * 1e6, m / n * 1e6;
    }' "$2"
}
printf 'route 7, %d points (%.1f MB), %d runs\n' "$points" \
  "$(awk -v b="$(stat -c %s "$work/points.csv")" 'BEGIN { printf "%.1f", b / 1e6 }')" "$runs"
report "wall:" "$work/wall"
report "processor:" "$work/cpu"
