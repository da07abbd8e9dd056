#!/usr/bin/env bash
# Remakes the expected outputs of the golden cases (cases.txt) with the given
# tanjova-convert. Run it only when an output is meant to change, and say why in the
# commit: the golden test exists to show that nothing else does.
#
#   tests/data/golden/regenerate.sh BUILD/src/cli/tanjova-convert
set -euo pipefail
[ $# -eq 1 ] && [ -x "$1" ] || { sed -n '2,6p' "$0" >&2; exit 2; }
tool=$1
cd "$(dirname "$0")"

zone_names=("Johor" "Kedah and Perlis" "Kelantan" "N.Sembilan and Melaka" "Pahang Barat Daya"
            "Pahang Barat Laut" "Pahang Tenggara" "Pahang Timur Laut" "Pulau Pinang" "Perak"
            "Selangor and K. Lumpur" "Terengganu")
# The codes of SOURCE:TARGET: each projection's name and the inputs it reads.
declare -A code_name=([cassini-old]="Cassini-Soldner(Old)" [cassini-geocentric]="Cassini-Soldner Geocentric"
                      [gdm2000]="GDM2000" [mrt48]="MRT48" [mrso-old]="MRSO(Old)"
                      [rso-geocentric]="RSO Geocentric for Peninsular" [wgs84]="WGS84")
declare -A code_input=([cassini-old]=cassini-old [cassini-geocentric]=cassini-geocentric
                       [gdm2000]=wgs84 [mrt48]=wgs84 [mrso-old]=mrso-old
                       [rso-geocentric]=rso-geocentric [wgs84]=wgs84)

mkdir -p expected
rm -f expected/*.csv
while read -r name pair datum zones options; do
  case $name in ''|'#'*) continue ;; esac
  from_code=${pair%%:*} to_code=${pair#*:}
  from=${code_name[$from_code]} to=${code_name[$to_code]} kind=${code_input[$from_code]}
  args=(-f "$from" -t "$to" -d "$datum")
  for option in $options; do
    case $option in
      dms|use-height) args+=("--$option") ;;
      *=*) args+=("--${option%%=*}" "${option#*=}") ;;
    esac
  done
  [ "$zones" = all ] && zones=1,2,3,4,5,6,7,8,9,10,11,12
  : >"expected/$name.csv"
  for zone in ${zones//,/ }; do
    input=$(printf 'input/%s-%02d.csv' "$kind" "$zone")
    "$tool" "${args[@]}" -n "${zone_names[$((zone - 1))]}" -o - "$input" >>"expected/$name.csv"
  done
done <cases.txt
