#!/usr/bin/env bash
# Whole-file speed: converts a generated file of WGS84 points over Peninsular
# Malaysia to the Johor Cassini-Soldner Geocentric grid (datum 2009) with
# tanjova-convert, on one core and on all cores, and, when PROJ's tools are
# installed, with cs2cs and cct on the equivalent chain, alternating the runs.
# Prints the median time per point of each, the ratios to cs2cs, a floor (a
# program that only splits and prints the fields) and the peak memory. Then every
# route, and every other pair of projections, through the whole process on the same
# number of points (ROUTES=0 skips them), with its ratio to route 7.
#
# Builds what it runs first (release), in BUILD (default: build).
#
#   bench/speed.sh [POINTS] [RUNS]        defaults: 1000000 points, 3 runs
#   BUILD=build ROUTES=0 bench/speed.sh 10000000 1
set -euo pipefail
cd "$(dirname "$0")/.."

points=${1:-1000000}
runs=${2:-3}
build=${BUILD:-${TANJOVA_BUILD_DIR:-build}}
with_routes=${ROUTES:-1}
convert="$build/src/cli/tanjova-convert"
floor="$build/bench/split_print"

scripts/setup >&2
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target tanjova-convert split_print >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same points twice: as a point file, and as "lon lat" lines for PROJ's tools.
awk -v n="$points" -v csv="$work/points.csv" -v txt="$work/points.txt" 'BEGIN {
  srand(20261213);
  for (i = 1; i <= n; i++) {
    lon = 100.0 + 4.5 * rand(); lat = 1.3 + 5.4 * rand(); h = 50 * rand();
    printf "P%d,%.9f,%.9f,%.3f\n", i, lon, lat, h > csv;
    printf "%.9f %.9f 0\n", lon, lat > txt;
  }
}'

# Johor's 2009 origin, in degrees (the held fraction times 180).
lat0=$(awk 'BEGIN { printf "%.15g", 0.011347535169753087 * 180 }')
lon0=$(awk 'BEGIN { printf "%.15g", 0.5753392530709877 * 180 }')
grs80="+a=6378137 +rf=298.2572221"
shift_params="+x=1.69276 +y=-1.92994 +z=2.07108 +rx=0.03515 +ry=-0.02858 +rz=-0.00617 +s=0.24859"
# cs2cs expresses the shift as +towgs84 (position-vector rotations, hence the signs).
cs2cs_args=(-f %.7f +proj=longlat +datum=WGS84 +to +proj=cass $grs80 +lat_0=$lat0 +lon_0=$lon0
            +towgs84=1.69276,-1.92994,2.07108,-0.03515,0.02858,0.00617,0.24859)
cct_args=(-d 7 +proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad
          +step +proj=cart +ellps=WGS84
          +step +inv +proj=helmert $shift_params +convention=coordinate_frame +exact
          +step +inv +proj=cart $grs80
          +step +proj=cass $grs80 +lat_0=$lat0 +lon_0=$lon0)

declare -A times mems
record() {  # name, command...
  local name=$1; shift
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$work/time" "$@" >/dev/null 2>"$work/err" || {
    echo "speed: $name failed: $(cat "$work/err")" >&2; exit 1; }
  end=$(date +%s%N)
  read -r kib <"$work/time"
  times[$name]+="$(awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }') "
  [ "${mems[$name]:-0}" -ge "$kib" ] || mems[$name]=$kib
}

have_proj=0
command -v cs2cs >/dev/null && command -v cct >/dev/null && have_proj=1
tanjova=(-f WGS84 -t "Cassini-Soldner Geocentric" -n Johor -d 2009)
for ((r = 0; r < runs; r++)); do
  record "tanjova-convert, 1 core" taskset -c 0 "$convert" "${tanjova[@]}" -o "$work/out1.csv" "$work/points.csv"
  record "tanjova-convert, all cores" "$convert" "${tanjova[@]}" -o "$work/out.csv" "$work/points.csv"
  record "floor: split and print" "$floor" "$work/points.csv" "$work/floor.csv"
  if [ $have_proj = 1 ]; then
    record "cs2cs" sh -c 'cs2cs "$@" <"$0" >"$0.cs2cs"' "$work/points.txt" "${cs2cs_args[@]}"
    record "cct" sh -c 'cct "$@" "$0" >"$0.cct"' "$work/points.txt" "${cct_args[@]}"
  fi
done
cmp -s "$work/out1.csv" "$work/out.csv" || { echo "speed: one-core and all-core outputs differ" >&2; exit 1; }

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
printf '%s points, %s runs each, %s, %s cores\n' "$points" "$runs" "$(date -u +%Y-%m-%d)" "$(nproc)"
printf '%-28s %12s %14s %12s\n' "program" "median s" "us per point" "peak MiB"
base=""
[ $have_proj = 1 ] && base=$(echo "${times[cs2cs]}" | median)
for name in "tanjova-convert, 1 core" "tanjova-convert, all cores" "floor: split and print" "cs2cs" "cct"; do
  [ -n "${times[$name]:-}" ] || continue
  m=$(echo "${times[$name]}" | median)
  awk -v name="$name" -v m="$m" -v n="$points" -v kib="${mems[$name]}" -v base="$base" 'BEGIN {
    line = sprintf("%-28s %12.3f %14.3f %12.1f", name, m, m / n * 1e6, kib / 1024);
    if (base != "" && m > 0) line = line sprintf("   cs2cs / this = %.2fx", base / m);
    print line }'
done
[ $have_proj = 1 ] || echo "(PROJ's cs2cs and cct are not installed: no comparison)"

[ "$with_routes" = 1 ] || exit 0

# Points on the two grids for the routes that start there: metres around Johor's
# origins, the geocentric grid's and the old one's.
awk -v n="$points" -v geo="$work/geocentric.csv" -v old="$work/old.csv" 'BEGIN {
  srand(20261214);
  for (i = 1; i <= n; i++) {
    printf "G%d,%.3f,%.3f,%.3f\n", i, -90000 + 180000 * rand(), -90000 + 180000 * rand(), 50 * rand() > geo;
    printf "C%d,%.3f,%.3f,%.3f\n", i, -100000 + 180000 * rand(), -90000 + 150000 * rand(), 50 * rand() > old;
  }
}'
# route|from|to|input|more options
route_list=(
  "1|Cassini-Soldner(Old)|MRSO(Old)|old.csv|"
  "2|Cassini-Soldner(Old)|MRT48|old.csv|"
  "3|Cassini-Soldner(Old)|WGS84|old.csv|"
  "4|Cassini-Soldner Geocentric|GDM2000|geocentric.csv|"
  "5|Cassini-Soldner Geocentric|WGS84|geocentric.csv|"
  "6|WGS84|Cassini-Soldner(Old)|points.csv|"
  "7|WGS84|Cassini-Soldner Geocentric|points.csv|"
  "5 --dms|Cassini-Soldner Geocentric|WGS84|geocentric.csv|--dms"
)
# Every other pair, on points of its source's form: latitude and longitude sources read
# the WGS84 points; the two RSO grids read those points converted once to them.
names=("Cassini-Soldner(Old)" "Cassini-Soldner Geocentric" "GDM2000" "MRT48" "MRSO(Old)"
       "RSO Geocentric for Peninsular" "WGS84")
inputs=(old.csv geocentric.csv points.csv points.csv mrso.csv rso-geo.csv points.csv)
"$convert" -f WGS84 -t "MRSO(Old)" -n Johor -d 2009 --xy-decimals 3 -o "$work/mrso.csv" "$work/points.csv" >/dev/null
"$convert" -f WGS84 -t "RSO Geocentric for Peninsular" -n Johor -d 2009 --xy-decimals 3 \
  -o "$work/rso-geo.csv" "$work/points.csv" >/dev/null
for ((s = 0; s < ${#names[@]}; s++)); do
  for ((t = 0; t < ${#names[@]}; t++)); do
    pair="${names[s]}|${names[t]}"
    case "$pair" in
      "Cassini-Soldner(Old)|MRSO(Old)"|"Cassini-Soldner(Old)|MRT48"|"Cassini-Soldner(Old)|WGS84"|\
      "Cassini-Soldner Geocentric|GDM2000"|"Cassini-Soldner Geocentric|WGS84"|\
      "WGS84|Cassini-Soldner(Old)"|"WGS84|Cassini-Soldner Geocentric") continue ;;
    esac
    route_list+=("pair|$pair|${inputs[s]}|")
  done
done
for ((r = 0; r < runs; r++)); do
  for entry in "${route_list[@]}"; do
    IFS='|' read -r route from to input more <<<"$entry"
    args=(-f "$from" -t "$to" -n Johor -d 2009 $more)
    key=$route
    [ "$route" = pair ] && key="$from -> $to"
    record "route $key, 1 core" taskset -c 0 "$convert" "${args[@]}" -o "$work/r1.csv" "$work/$input"
    record "route $key, all cores" "$convert" "${args[@]}" -o "$work/r.csv" "$work/$input"
    cmp -s "$work/r1.csv" "$work/r.csv" || { echo "speed: route $key: one-core and all-core outputs differ" >&2; exit 1; }
  done
done
echo
printf '%-8s %-66s %14s %9s %14s %9s %9s\n' "route" "from -> to" "1 core us/pt" "/ route 7" "all cores us/pt" "/ route 7" "peak MiB"
r7one=$(echo "${times[route 7, 1 core]}" | median)
r7all=$(echo "${times[route 7, all cores]}" | median)
for entry in "${route_list[@]}"; do
  IFS='|' read -r route from to input more <<<"$entry"
  key=$route
  [ "$route" = pair ] && key="$from -> $to" && route=""
  one=$(echo "${times[route $key, 1 core]}" | median)
  all=$(echo "${times[route $key, all cores]}" | median)
  awk -v route="$route" -v pair="$from -> $to" -v one="$one" -v all="$all" -v r7one="$r7one" -v r7all="$r7all" \
      -v n="$points" -v kib="${mems[route $key, all cores]}" 'BEGIN {
    printf "%-8s %-66s %14.3f %8.2fx %14.3f %8.2fx %9.1f\n", route, pair, one / n * 1e6, one / r7one,
           all / n * 1e6, all / r7all, kib / 1024 }'
done
