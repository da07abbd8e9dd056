"""The module gives the numbers tanjova-convert prints: every ordered pair of systems on
10,000 points, compared as the command line's text with 20 decimals (the exact decimal
value of each double: bit for bit), and convert_file writes the command line's output
byte for byte."""

import itertools
import math

import numpy as np
import pytest

import tanjova

POINTS = 10_000
SYSTEMS = tanjova.systems()
GRIDS = {"Cassini-Soldner(Old)", "Cassini-Soldner Geocentric", "MRSO(Old)",
         "RSO Geocentric for Peninsular"}
# Every pair in its own zone and datum year, heights used on every third: each zone and
# both years are met, and the height on the routes that take it.
PAIRS = [
    (source, target, 1 + i % 12, 2000 if i % 5 == 0 else 2009, i % 3 == 0)
    for i, (source, target) in enumerate(itertools.product(SYSTEMS, SYSTEMS))
]


def _wgs84_points(zone: int):
    """WGS84 points over the zone's area and around it, a few outside the peninsula, and
    heights; fixed from run to run."""
    rng = np.random.default_rng(zone)
    west, south, east, north = tanjova.Transformer.from_crs(
        "WGS84", "Cassini-Soldner Geocentric", zone=zone).area_of_use
    lon = rng.uniform(west - 0.3, east + 0.3, POINTS)
    lat = rng.uniform(south - 0.3, north + 0.3, POINTS)
    lon[:20] = rng.uniform(95.0, 112.0, 20)
    lat[:20] = rng.uniform(-3.0, 12.0, 20)
    return lon, lat, rng.uniform(-50.0, 2000.0, POINTS)


def _input_text(source: str, zone: int, datum: int):
    """The points in the source system as the file's text: 4 decimals of a metre or 9
    of a degree, which both sides read to the same double."""
    lon, lat, height = _wgs84_points(zone)
    x, y = tanjova.Transformer.from_crs("WGS84", source, zone=zone, datum=datum).transform(lon, lat)
    decimals = 4 if source in GRIDS else 9
    rows = [(f"{a:.{decimals}f}", f"{b:.{decimals}f}", f"{h:.3f}") for a, b, h in zip(x, y, height)]
    return [r for r in rows if "nan" not in r]


def _expected_text(value: float) -> str:
    return "" if math.isnan(value) else f"{value:.20f}"


@pytest.mark.parametrize("source,target,zone,datum,use_height", PAIRS,
                         ids=[f"{s}->{t}" for s, t, *_ in PAIRS])
def test_every_pair_as_the_command_line(tmp_path, run_convert, source, target, zone, datum,
                                        use_height):
    rows = _input_text(source, zone, datum)
    path = tmp_path / "points.csv"
    path.write_text("".join(f"P{i},{x},{y},{h}\n" for i, (x, y, h) in enumerate(rows)))
    arguments = ["-f", source, "-t", target, "-n", tanjova.zones()[zone - 1], "-d", datum,
                 "--xy-decimals", 20, "--deg-decimals", 20, "-o", "-", path]
    if use_height:
        arguments.append("--use-height")
    printed = run_convert(*arguments).stdout.decode().splitlines()

    transformer = tanjova.Transformer.from_crs(source, target, zone=tanjova.zones()[zone - 1],
                                               datum=datum, use_height=use_height)
    xx = np.array([float(r[0]) for r in rows])
    yy = np.array([float(r[1]) for r in rows])
    zz = np.array([float(r[2]) for r in rows])
    x, y, _ = transformer.transform(xx, yy, zz)
    assert len(printed) == len(rows)
    mismatches = [
        (line, _expected_text(a), _expected_text(b))
        for line, a, b in zip(printed, x, y)
        if line.split(",")[1:3] != [_expected_text(a), _expected_text(b)]
    ]
    assert mismatches[:3] == []
    # The points without a result are those the module returns as NaN.
    assert np.isnan(x).sum() == sum(1 for line in printed if line.split(",")[1] == "")


OPTION_SETS = [
    # (example file, keywords, the command line's options)
    ("cassini-old-johor.csv", dict(source="Cassini-Soldner(Old)", target="WGS84", zone="Johor",
                                   header=1), ["-f", "Cassini-Soldner(Old)", "-t", "WGS84",
                                               "-n", "Johor", "--header", "1"]),
    ("wgs84-pulau-pinang.csv", dict(source="WGS84", target="RSO Geocentric for Peninsular",
                                    use_height=True, datum=2000, header=1, xy_decimals=3),
     ["-f", "WGS84", "-t", "RSO Geocentric for Peninsular", "-z", "-d", "2000", "--header", "1",
      "--xy-decimals", "3"]),
    ("rso-geocentric-pulau-pinang.csv", dict(source="RSO Geocentric for Peninsular",
                                             target="WGS84", dms=True, sec_decimals=5, header=1),
     ["-f", "RSO Geocentric for Peninsular", "-t", "WGS84", "--dms", "--sec-decimals", "5",
      "--header", "1"]),
    ("mrso-old-perak.csv", dict(source="MRSO(Old)", target="WGS84", format="geojson", header=1),
     ["-f", "MRSO(Old)", "-t", "WGS84", "--format", "geojson", "--header", "1"]),
    ("cassini-geocentric-selangor.csv", dict(source="Cassini-Soldner Geocentric",
                                             target="MRSO(Old)", zone=11, columns=(1, 2, 3, 4),
                                             header=1),
     ["-f", "Cassini-Soldner Geocentric", "-t", "MRSO(Old)", "-n", "Selangor and K. Lumpur",
      "--columns", "1,2,3,4", "--header", "1"]),
]


@pytest.mark.parametrize("example,keywords,options", OPTION_SETS, ids=[o[0] for o in OPTION_SETS])
def test_convert_file_writes_the_command_lines_file(tmp_path, run_convert, examples_dir, example,
                                                    keywords, options):
    source = tmp_path / example
    source.write_bytes((examples_dir / example).read_bytes())
    run_convert(*options, "-o", tmp_path / "by-command-line", source)

    report = tanjova.convert_file(source, output=tmp_path / "by-module", **keywords)
    assert report.output == str(tmp_path / "by-module")
    assert (tmp_path / "by-module").read_bytes() == (tmp_path / "by-command-line").read_bytes()

    # Without output, the name the command line gives it, beside the input.
    run_convert(*options, source)
    derived = sorted(p for p in tmp_path.iterdir() if p.name not in (example, "by-module",
                                                                       "by-command-line"))
    assert len(derived) == 1
    expected = derived[0].read_bytes()
    derived[0].unlink()
    report = tanjova.convert_file(source, **keywords)
    assert report.output == str(derived[0])
    assert derived[0].read_bytes() == expected
