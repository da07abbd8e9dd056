#!/usr/bin/env python3
"""Writes the golden inputs: for each of the 12 zones, a file of WGS84 points over the
zone, and the same points on the old and the geocentric Cassini-Soldner grids (converted
once by tanjova-convert, kept to 3 decimals). Every file mixes in what a real point file
holds: a header line, comment lines, blank and short lines, extra fields, blanks after
commas, CR LF and LF line ends, numbers written in other ways and Z texts that are not
plain numbers.

The inputs are data, made once; the expected outputs are remade from them with
regenerate.sh. Running this again replaces the inputs, which changes every case.

    tests/data/golden/make_inputs.py BUILD/src/cli/tanjova-convert
"""
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
POINTS_PER_ZONE = 100

# Zone name and its rough box: longitude from, to; latitude from, to (degrees).
ZONES = [
    ("Johor", 102.6, 104.2, 1.35, 2.75),
    ("Kedah and Perlis", 100.15, 101.05, 5.1, 6.6),
    ("Kelantan", 101.35, 102.55, 4.55, 6.15),
    ("N.Sembilan and Melaka", 101.75, 102.55, 2.1, 3.15),
    ("Pahang Barat Daya", 101.35, 102.4, 2.75, 3.7),
    ("Pahang Barat Laut", 101.35, 102.4, 3.7, 4.65),
    ("Pahang Tenggara", 102.4, 103.45, 2.75, 3.7),
    ("Pahang Timur Laut", 102.4, 103.45, 3.7, 4.65),
    ("Pulau Pinang", 100.17, 100.55, 5.12, 5.58),
    ("Perak", 100.45, 101.75, 3.65, 5.85),
    ("Selangor and K. Lumpur", 100.85, 101.85, 2.65, 3.85),
    ("Terengganu", 102.45, 103.55, 3.95, 5.85),
]

# Z texts beside the plain heights: no number, a number with a unit, signed zero,
# halfway cases of the binary value, a tiny and a huge value, long digit strings.
ODD_Z = ["", "abc", "12.5m", "-0.0", "0.125", "2.5", "0.00000005", "9.99999995",
         "1e-9", "1e300", "-1.5E+3", "123456789.123456789", "+7", " 42.25", "0x1A"]
ODD_LINES = ["", "   \t", "short,line", "only,three,fields", "#", "# survey notes, sheet 4",
             "#\xb0 N, E in degrees"]
PREFIXES = {"wgs84": "W", "cassini-old": "C", "cassini-geocentric": "G"}
DESCRIPTIONS = ["Trig station", "BM on culvert", "Kampung Baru, main road",
                "Jalan 3\xb0 bend", "Caf\xe9 corner", "", "pillar,disturbed,"]


def convert(tool, source, target, zone, datum, text):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "p.csv")
        with open(path, "w", encoding="latin-1", newline="") as f:
            f.write(text)
        out = subprocess.run([tool, "-f", source, "-t", target, "-n", zone, "-d", str(datum),
                              "--xy-decimals", "3", "-o", "-", path], check=True,
                             stdout=subprocess.PIPE).stdout.decode("latin-1")
    return [line.split(",") for line in out.split("\r\n") if line]


def number_text(rng, value_text):
    """The same number, now and then written in another way."""
    r = rng.random()
    if r < 0.05:
        return "+" + value_text
    if r < 0.10:
        return " " + value_text
    if r < 0.14:
        return repr(float(value_text) / 100.0) + "e2"
    if r < 0.18:
        return value_text + "000"
    return value_text


def decorate(rng, kind, zone_number, points):
    """The point file: header, records in their varied forms, odd lines."""
    lines = [["Station", "X", "Y", "Z", "Description"]]
    out = [",".join(lines[0])]
    for i, (x, y, z) in enumerate(points):
        if rng.random() < 0.06:
            out.append(rng.choice(ODD_LINES))
        ident = "%s%02d-%03d" % (PREFIXES[kind], zone_number, i + 1)
        if rng.random() < 0.03:
            ident = "St\xe9 " + ident
        zt = z if rng.random() > 0.15 else rng.choice(ODD_Z)
        fields = [ident, number_text(rng, x), number_text(rng, y), zt]
        r = rng.random()
        if r < 0.2:
            fields.append(rng.choice(DESCRIPTIONS))
        elif r < 0.25:
            fields += ["extra", "", "fields"]
        line = ",".join(fields)
        if rng.random() < 0.05:
            line = line.replace(",", ", ", 1).replace(",", ",\t", 2)
        if rng.random() < 0.05:
            line = "  " + line
        out.append(line)
    ends = ["\r\n" if rng.random() < 0.3 else "\n" for _ in out]
    text = "".join(line + end for line, end in zip(out, ends))
    return text + "# last line, without a line end"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tool = sys.argv[1]
    rng = random.Random(20261213)
    os.makedirs(os.path.join(HERE, "input"), exist_ok=True)
    for number, (zone, lon0, lon1, lat0, lat1) in enumerate(ZONES, start=1):
        wgs = []
        for _ in range(POINTS_PER_ZONE):
            wgs.append(("%.9f" % rng.uniform(lon0, lon1), "%.9f" % rng.uniform(lat0, lat1),
                        "%.3f" % rng.uniform(0.0, 900.0)))
        plain = "".join("p,%s,%s,%s\n" % p for p in wgs)
        old = convert(tool, "WGS84", "Cassini-Soldner(Old)", zone, 2009, plain)
        geo = convert(tool, "WGS84", "Cassini-Soldner Geocentric", zone, 2009, plain)
        sets = {
            "wgs84": wgs,
            "cassini-old": [(o[1], o[2], p[2]) for o, p in zip(old, wgs)],
            "cassini-geocentric": [(g[1], g[2], p[2]) for g, p in zip(geo, wgs)],
        }
        for kind, points in sets.items():
            path = os.path.join(HERE, "input", "%s-%02d.csv" % (kind, number))
            with open(path, "w", encoding="latin-1", newline="") as f:
                f.write(decorate(rng, kind, number, points))


if __name__ == "__main__":
    main()
