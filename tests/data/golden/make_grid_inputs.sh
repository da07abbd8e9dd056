#!/usr/bin/env bash
# Writes the golden inputs on the two RSO grids, MRSO(Old) and RSO Geocentric for
# Peninsular, for the zones the pair cases use: the WGS84 inputs of those zones
# converted once by tanjova-convert (grid values to 3 decimals; comment lines, extra
# fields and Z texts kept), with the WGS84 input's header line on top.
#
# The inputs are data, made once; the expected outputs are remade from them with
# regenerate.sh. Running this again replaces them, which changes the cases that read them.
#
#   tests/data/golden/make_grid_inputs.sh BUILD/src/cli/tanjova-convert
set -euo pipefail
[ $# -eq 1 ] && [ -x "$1" ] || { sed -n '2,10p' "$0" >&2; exit 2; }
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
cd "$(dirname "$0")/input"
for zone in 01 07 10; do
  for target in "MRSO(Old):mrso-old" "RSO Geocentric for Peninsular:rso-geocentric"; do
    name=${target%%:*}
    code=${target#*:}
    head -n 1 "wgs84-$zone.csv" >"$code-$zone.csv"
    "$tool" -f WGS84 -t "$name" -n Johor -d 2009 --header 1 --xy-decimals 3 -o - "wgs84-$zone.csv" \
      >>"$code-$zone.csv"
  done
done
