#!/usr/bin/env bash
# Instructions per point of tanjova-convert through the whole process, counted by
# valgrind's callgrind: POINTS points converted on one processor (taskset -c 0, so
# the job runs on one thread and never in chunks), minus the same job on an empty
# file, divided by POINTS. Unlike timings, the counts do not depend on the load of
# the machine, so two builds of one machine compare closely.
#
#   bench/instructions.sh [BUILD_DIR]          default: the repository's build
#   POINTS=50000 bench/instructions.sh         default 200000 points
#   ALL=1 bench/instructions.sh [BUILD_DIR]    every ordered pair of the seven projections
#                                              (ALL_POINTS points, default 20000) and the
#                                              one that takes the most per point
#
# The points are WGS84 latitude and longitude over Johor; the grid inputs are those
# points converted by the build under test (the degrees, minutes and seconds by its
# --dms). Every pair runs in the zone Johor with the datum year 2009.
set -euo pipefail
export LC_ALL=C

build=${1:-$(dirname "$0")/../build}
convert=$build/src/cli/tanjova-convert
[ -x "$convert" ] || { echo "instructions: no $build/src/cli/tanjova-convert; build it first" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "instructions: valgrind is not installed" >&2; exit 2; }

if [ -n "${ALL:-}" ]; then points=${ALL_POINTS:-20000}; else points=${POINTS:-200000}; fi
zone=Johor
year=2009

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$points" 'BEGIN {
  srand(20261214);
  for (i = 1; i <= n; i++)
    printf "J%d,%.9f,%.9f,%.3f\n", i, 102.6 + 1.6 * rand(), 1.4 + 1.4 * rand(), 800 * rand();
}' >"$work/wgs84.csv"
: >"$work/empty.csv"

# make_input NAME ARGS...: the WGS84 points converted with ARGS, as $work/NAME.csv.
make_input() {
  local name=$1
  shift
  "$convert" -f WGS84 -n "$zone" -d "$year" "$@" -o "$work/$name.csv" "$work/wgs84.csv" >/dev/null
}
make_input cassini-old -t "Cassini-Soldner(Old)"
make_input cassini -t "Cassini-Soldner Geocentric"
make_input mrso -t "MRSO(Old)"
make_input rso -t "RSO Geocentric for Peninsular"
make_input dms -t WGS84 --dms
make_input epsg3377 -t EPSG:3377

# input_of PROJECTION: the file of points in that projection.
input_of() {
  case $1 in
    "Cassini-Soldner(Old)") echo "$work/cassini-old.csv" ;;
    "Cassini-Soldner Geocentric") echo "$work/cassini.csv" ;;
    "MRSO(Old)") echo "$work/mrso.csv" ;;
    "RSO Geocentric for Peninsular") echo "$work/rso.csv" ;;
    *) echo "$work/wgs84.csv" ;;
  esac
}

# instructions INPUT ARGS...: the instructions of one run of the job on INPUT, which
# must run on one thread (a conversion in chunks would start more).
instructions() {
  local input=$1
  shift
  rm -f "$work"/callgrind.out*
  if ! taskset -c 0 valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$work/callgrind.out" \
      "$convert" -n "$zone" -d "$year" "$@" -o "$work/out" "$input" >/dev/null 2>"$work/stderr"; then
    echo "instructions: tanjova-convert $* $input failed:" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  local threads=("$work"/callgrind.out-*)
  if [ "${#threads[@]}" -ne 1 ]; then
    echo "instructions: tanjova-convert $* ran on ${#threads[@]} threads, not one" >&2
    exit 1
  fi
  awk '$1 == "summary:" { print $2 }' "${threads[0]}"
}

# measure LABEL INPUT ARGS...: prints LABEL and the instructions per point.
measure() {
  local label=$1 input=$2
  shift 2
  local full empty
  full=$(instructions "$input" "$@")
  case " $* " in
    *" --format "*) ;;
    *) [ "$(wc -l <"$work/out")" -eq "$points" ] ||
         { echo "instructions: $label: not every point was written" >&2; exit 1; } ;;
  esac
  empty=$(instructions "$work/empty.csv" "$@")
  awk -v label="$label" -v full="$full" -v empty="$empty" -v n="$points" -v rows="$work/rows" 'BEGIN {
    printf "%-62s %10.1f %15.0f %12.0f\n", label, (full - empty) / n, full, empty;
    printf "%s\t%.1f\n", label, (full - empty) / n >>rows;
  }'
}

printf '%d points on one processor, zone %s, datum year %s; %s\n' "$points" "$zone" "$year" "$convert"
printf '%-62s %10s %15s %12s\n' "case" "per point" "instructions" "empty file"

if [ -n "${ALL:-}" ]; then
  projections=("Cassini-Soldner(Old)" "Cassini-Soldner Geocentric" "GDM2000" "MRT48" "MRSO(Old)"
               "RSO Geocentric for Peninsular" "WGS84")
  for from in "${projections[@]}"; do
    for to in "${projections[@]}"; do
      measure "$from -> $to" "$(input_of "$from")" -f "$from" -t "$to"
    done
  done
  awk -F '\t' '$2 > most { most = $2; slowest = $1 }
       END { printf "most instructions per point: %s (%.1f)\n", slowest, most }' "$work/rows"
  exit 0
fi

measure "WGS84 -> Cassini-Soldner Geocentric" "$work/wgs84.csv" -f WGS84 -t "Cassini-Soldner Geocentric"
measure "GDM2000 -> RSO Geocentric for Peninsular" "$work/wgs84.csv" -f GDM2000 -t "RSO Geocentric for Peninsular"
# EPSG systems through PROJ: a conversion on our datum, its reverse, a transformation.
measure "GDM2000 -> EPSG:3377" "$work/wgs84.csv" -f GDM2000 -t EPSG:3377
measure "EPSG:3377 -> GDM2000" "$work/epsg3377.csv" -f EPSG:3377 -t GDM2000
measure "WGS84 -> EPSG:3168" "$work/wgs84.csv" -f WGS84 -t EPSG:3168
measure "Cassini-Soldner(Old) -> MRSO(Old)" "$work/cassini-old.csv" -f "Cassini-Soldner(Old)" -t "MRSO(Old)"
measure "WGS84 -> WGS84" "$work/wgs84.csv" -f WGS84 -t WGS84
measure "WGS84 -> WGS84, input in degrees, minutes and seconds" "$work/dms.csv" -f WGS84 -t WGS84
measure "WGS84 -> WGS84 --dms" "$work/wgs84.csv" -f WGS84 -t WGS84 --dms
measure "WGS84 -> WGS84 --format kml" "$work/wgs84.csv" -f WGS84 -t WGS84 --format kml
measure "WGS84 -> WGS84 --format geojson" "$work/wgs84.csv" -f WGS84 -t WGS84 --format geojson
# The pair that takes the most instructions per point of all 49 (ALL=1 finds it).
measure "RSO Geocentric for Peninsular -> Cassini-Soldner(Old)" "$work/rso.csv" \
  -f "RSO Geocentric for Peninsular" -t "Cassini-Soldner(Old)"
