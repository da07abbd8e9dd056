#!/usr/bin/env bash
# A GeoPackage against CSV: generates POINTS records around Pulau Pinang, converts them
# to the geocentric Cassini-Soldner grid as CSV and as a GeoPackage RUNS times each, and
# prints the median wall-clock time of each, their ratio, and each run's peak memory
# (maximum resident set size). The GeoPackage is written in one transaction, so its
# memory stays flat in the number of points: compare the peaks of two sizes.
#
#   bench/geopackage.sh [POINTS] [RUNS]       defaults: 1000000 points, 3 runs
#   BUILD=build-job bench/geopackage.sh
set -euo pipefail
cd "$(dirname "$0")/.."

points=${1:-1000000}
runs=${2:-3}
convert="${BUILD:-build}/src/cli/tanjova-convert"
[ -x "$convert" ] || { echo "geopackage: build $convert first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$points" 'BEGIN {
  srand(20261214);
  for (i = 1; i <= n; i++)
    printf "PP%d,%.9f,%.9f,%.3f,code%d\n", i, 100.15 + 0.4 * rand(), 5.1 + 0.45 * rand(),
           800 * rand(), i % 7;
}' >"$work/points.csv"

# The median of a column of numbers.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for format in csv gpkg; do
  : >"$work/$format.times"
  for ((r = 0; r < runs; r++)); do
    rm -f "$work"/points-cas.*
    /usr/bin/time -f "%e %M" -o "$work/time" "$convert" --format "$format" "$work/points.csv" \
      >/dev/null
    cat "$work/time" >>"$work/$format.times"
  done
done
[ -s "$work/points-cas.gpkg" ] || { echo "geopackage: no GeoPackage written" >&2; exit 1; }

csv=$(awk '{ print $1 }' "$work/csv.times" | median)
gpkg=$(awk '{ print $1 }' "$work/gpkg.times" | median)
csvPeak=$(awk '{ print $2 }' "$work/csv.times" | median)
gpkgPeak=$(awk '{ print $2 }' "$work/gpkg.times" | median)
awk -v n="$points" -v c="$csv" -v g="$gpkg" -v cm="$csvPeak" -v gm="$gpkgPeak" 'BEGIN {
  printf "%d points: CSV %.2f s (peak %d MiB), GeoPackage %.2f s (peak %d MiB): %.2f times the CSV\n",
         n, c, cm / 1024, g, gm / 1024, g / c
}'
