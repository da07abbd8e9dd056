"""Names, zones and options refused with the valid choices; file failures as OSError
with the command line's message and no output left; the report of convert_file."""

import os

import pytest

import tanjova


@pytest.mark.parametrize(
    "arguments,message",
    [
        (("GDM", "WGS84"), r'unknown projection "GDM" for source; the projections are: .*"GDM2000"'),
        (("WGS84", "Cassini"), r'unknown projection "Cassini" for target; .*"MRSO\(Old\)"'),
        (("WGS84", "MRT48", "Penang"), r'unknown zone "Penang" for zone; the zones are: .*"Johor"'),
        (("WGS84", "MRT48", 13), r'no zone numbered 13; the zones are numbered 1 to 12: 1 "Johor"'),
        (("WGS84", "MRT48", "Johor", 2001), r'bad datum "2001"; the datum years are 2000 and 2009'),
    ],
)
def test_unknown_names_raise_value_error_naming_the_choices(arguments, message):
    with pytest.raises(ValueError, match=message):
        tanjova.Transformer.from_crs(*arguments)


def test_names_as_listed_letter_case_ignored():
    assert tanjova.systems()[0] == "Cassini-Soldner(Old)" and len(tanjova.systems()) == 7
    assert tanjova.zones()[8] == "Pulau Pinang" and len(tanjova.zones()) == 12
    t = tanjova.Transformer.from_crs("wgs84", "cassini-soldner geocentric", zone="JOHOR", datum=2000)
    assert (t.source, t.target, t.zone, t.datum) == ("WGS84", "Cassini-Soldner Geocentric",
                                                     "Johor", 2000)
    assert tanjova.Transformer.from_crs("WGS84", "MRT48", zone=1).zone == "Johor"
    assert tanjova.__version__.count(".") >= 1


def test_explain_is_the_command_lines(run_convert):
    t = tanjova.Transformer.from_crs("Cassini-Soldner(Old)", "WGS84", zone="Kelantan", datum=2000)
    printed = run_convert("--explain", "-f", "Cassini-Soldner(Old)", "-t", "WGS84",
                          "-n", "Kelantan", "-d", "2000").stdout.decode()
    assert t.explain() + "\n" == printed
    back = run_convert("--explain", "-t", "Cassini-Soldner(Old)", "-f", "WGS84",
                       "-n", "Kelantan", "-d", "2000").stdout.decode()
    assert t.explain(direction="INVERSE") + "\n" == back


def _points(tmp_path, text="P1,101.5,3.1,10\nP2,110.0,3.0,\nP3,x,3.0,\nP4,1\n"):
    path = tmp_path / "points.csv"
    path.write_text(text)
    return path


@pytest.mark.parametrize(
    "where,keywords,command_line",
    [
        ("missing input", dict(), ["-f", "WGS84", "-t", "MRT48"]),
        ("output folder missing", dict(output="no/such/folder/out.csv"),
         ["-f", "WGS84", "-t", "MRT48", "-o", "no/such/folder/out.csv"]),
    ],
)
def test_file_failures_raise_os_error_with_the_command_lines_message(tmp_path, monkeypatch,
                                                                     run_convert, where,
                                                                     keywords, command_line):
    monkeypatch.chdir(tmp_path)
    input_path = "missing.csv" if where == "missing input" else str(_points(tmp_path))
    process = run_convert(*command_line, input_path, check=False)
    printed = process.stderr.decode().strip()
    assert process.returncode == 1 and printed.startswith("tanjova-convert: ")
    with pytest.raises(OSError) as failure:
        tanjova.convert_file(input_path, source="WGS84", target="MRT48", **keywords)
    assert str(failure.value) == printed.removeprefix("tanjova-convert: ")
    assert sorted(os.listdir(tmp_path)) == ([] if where == "missing input" else ["points.csv"])


@pytest.mark.parametrize(
    "keywords,message",
    [
        (dict(target="WGS", source="WGS84"), r'unknown projection "WGS" for --to'),
        (dict(target="MRT48", delimiter="pipe"), r'bad --delimiter "pipe"; it takes one of: "comma"'),
        (dict(target="MRT48", xy_decimals=21), r"bad --xy-decimals \"21\"; .* 0 to 20"),
        (dict(target="MRT48", colour="red"), r'unknown option "--colour"; the options are'),
        (dict(target="MRT48", list=True), r"convert_file converts"),
        (dict(target="MRT48", format="kml"), r"--format kml holds WGS84"),
        (dict(target="MRT48", output="-"), r"writes a file"),
    ],
)
def test_refused_options_raise_value_error_and_write_nothing(tmp_path, keywords, message):
    path = _points(tmp_path)
    with pytest.raises(ValueError, match=message):
        tanjova.convert_file(path, **keywords)
    assert os.listdir(tmp_path) == ["points.csv"]


def test_an_output_over_its_input_is_refused(tmp_path):
    path = _points(tmp_path)
    before = path.read_bytes()
    with pytest.raises(ValueError, match="would replace input file"):
        tanjova.convert_file(path, target="MRT48", output=path)
    assert path.read_bytes() == before


def test_the_report_counts_and_first_lines(tmp_path, run_convert):
    path = _points(tmp_path)
    report = tanjova.convert_file(path, source="WGS84", target="Cassini-Soldner Geocentric",
                                  zone="Selangor and K. Lumpur")
    assert report.output == str(tmp_path / "points-cas.csv")
    assert report.counts == {"no_number": 1, "outside_zone": 0, "outside_peninsula": 1,
                             "no_result": 0, "passed_over": 1}
    assert report.first_lines["outside_peninsula"] == (2,)
    assert report.first_lines["passed_over"] == (4,)
    assert report.suspect
    warnings = run_convert("-t", "Cassini-Soldner Geocentric", "-n", "Selangor and K. Lumpur",
                           "-o", tmp_path / "cli.csv", path).stderr.decode().splitlines()
    assert [f"tanjova-convert: {path}: warning: {m}" for m in report.messages] == warnings


def test_strict_fails_on_suspect_records_and_writes_nothing(tmp_path):
    path = _points(tmp_path)
    with pytest.raises(tanjova.SuspectRecordsError, match="no output written") as failure:
        tanjova.convert_file(path, target="MRT48", strict=True)
    assert failure.value.report.counts["outside_peninsula"] == 1
    assert os.listdir(tmp_path) == ["points.csv"]
    clean = _points(tmp_path, "P1,101.5,3.1,10\n")
    assert not tanjova.convert_file(clean, target="MRT48", strict=True).suspect


def test_options_without_effect_warn_as_the_command_line_notes(tmp_path):
    path = _points(tmp_path, "P1,101.5,3.1,10\n")
    with pytest.warns(UserWarning, match="--xy-decimals has no effect"):
        tanjova.convert_file(path, target="MRT48", xy_decimals=3)
