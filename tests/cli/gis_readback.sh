#!/usr/bin/env bash
# Outputs read back as a GIS reads them, with GDAL (Debian gdal-bin):
# 1. for every kind of target, a CSV written with --write-header --prj loads with
#    ogr2ogr given only the X and Y column names, in the system of its .prj; PROJ (inside
#    ogr2ogr) takes it from there to the latitude and longitude of the .prj's datum, which
#    must equal our own conversion to that datum within 0.1 mm;
# 2. the README's GIS commands, run as written.
# Usage: gis_readback.sh TANJOVA_CONVERT README. Exits 77 (skipped) without ogr2ogr.
set -euo pipefail
convert=$(realpath "$1")
readme=$(realpath "$2")
if ! command -v ogr2ogr >/dev/null; then
  echo "gis_readback: no ogr2ogr (Debian gdal-bin); skipped"
  exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

cat >points.csv <<'POINTS'
# WGS84 control points
name,lon,lat,height,note
P1,100.3312,5.4105,12.5,jetty
P2,100.9,4.6,40,gate
P3,101.52,3.15,3,pier
POINTS

failed=0
# Target, zone, and the system of the latitude and longitude its definition is on.
while IFS='|' read -r target zone node; do
  "$convert" --header 2 --write-header --prj -t "$target" -n "$zone" --xy-decimals 6 \
    --deg-decimals 12 -o out.csv points.csv >/dev/null 2>&1
  "$convert" --header 2 -t "$node" --deg-decimals 12 -o node.csv points.csv >/dev/null 2>&1
  if [ ! -s out.prj ]; then
    echo "FAIL $target: no out.prj"
    failed=1
    continue
  fi
  # The .prj's geographic system: the whole .prj, or its GEOGCS for a grid.
  geographic=$(sed -E 's/^PROJCS\["[^"]*",(GEOGCS\[.*\]\]),PROJECTION.*$/\1/' out.prj)
  rm -f read.csv
  ogr2ogr -f CSV -lco GEOMETRY=AS_XY -t_srs "$geographic" read.csv out.csv \
    -oo X_POSSIBLE_NAMES=easting,longitude -oo Y_POSSIBLE_NAMES=northing,latitude
  # The columns read: the geometry, then the five fields under the names written.
  header=$(head -n 1 read.csv | tr -d '\r')
  case "$header" in
    X,Y,name,easting,northing,height,note | X,Y,name,longitude,latitude,height,note) ;;
    *)
      echo "FAIL $target: fields read as $header"
      failed=1
      ;;
  esac
  # Row by row: GDAL's longitude and latitude against ours, in millimetres.
  if ! paste -d, <(tail -n +2 read.csv | tr -d '\r' | cut -d, -f1,2) \
    <(grep -v '^#' node.csv | tr -d '\r' | cut -d, -f1-3) |
    awk -F, -v target="$target" '
      { dx = ($1 - $4) * cos($5 * 3.141592653589793 / 180) * 111320000
        dy = ($2 - $5) * 111320000
        d = sqrt(dx * dx + dy * dy)
        if (d > 0.1) { printf "FAIL %s %s: %.4f mm apart\n", target, $3, d; bad = 1 }
        n++ }
      END { if (n != 3) { printf "FAIL %s: %d rows\n", target, n; bad = 1 }; exit bad }'; then
    failed=1
  fi
done <<'TARGETS'
WGS84|Pulau Pinang|WGS84
GDM2000|Pulau Pinang|GDM2000
MRT48|Pulau Pinang|MRT48
MRSO(Old)|Pulau Pinang|MRT48
RSO Geocentric for Peninsular|Pulau Pinang|GDM2000
Cassini-Soldner Geocentric|Pulau Pinang|GDM2000
Cassini-Soldner Geocentric|Perak|GDM2000
TARGETS

# Cassini-Soldner(Old): no .prj, and a warning that says why.
rm -f out.prj
warning=$("$convert" --header 2 --prj -t "Cassini-Soldner(Old)" -o out.csv points.csv 2>&1 >/dev/null)
if [ -e out.prj ] || [[ "$warning" != *"no .prj is written"*polynomial* ]]; then
  echo "FAIL Cassini-Soldner(Old): .prj or warning: $warning"
  failed=1
fi

# The README's commands, as written, with tanjova-convert on the PATH.
mkdir readme && cd readme
tail -n +2 ../points.csv >points.csv
commands=$(sed -n '/<!-- gis-commands -->/,/<!-- end gis-commands -->/p' "$readme" | grep -v '^<!--' | grep -v '^```')
PATH="$(dirname "$convert"):$PATH" bash -euo pipefail -c "$commands" >/dev/null
info=$(ogrinfo -so -al points.gpkg)
for expected in "Feature Count: 3" "GDM2000_RSO_Geocentric_for_Peninsular" "easting: Real" "height: Real"; do
  if [[ "$info" != *"$expected"* ]]; then
    echo "FAIL README commands: ogrinfo lacks \"$expected\""
    echo "$info"
    failed=1
  fi
done

[ "$failed" -eq 0 ] && echo "gis_readback: every target read back by GDAL agrees"
exit "$failed"
