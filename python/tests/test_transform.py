"""Transformer.transform and check: the shapes and types taken and given back, points
without a result, the GIL, the arrays read in place, and EPSG:3375 as PROJ has it."""

import sys
import threading
import tracemalloc

import numpy as np
import pyproj
import pytest

import tanjova

# Points over Peninsular Malaysia (GDM2000 longitude, latitude).
LON = np.array([100.3, 101.5, 102.9, 103.8, 101.1, 100.8])
LAT = np.array([5.4, 3.1, 5.3, 1.5, 4.6, 6.1])


@pytest.fixture(scope="module")
def rso():
    return tanjova.Transformer.from_crs("GDM2000", "RSO Geocentric for Peninsular")


@pytest.fixture(scope="module")
def expected(rso):
    return rso.transform(LON, LAT)


@pytest.mark.parametrize(
    "make,result_type",
    [
        (lambda a: a, np.ndarray),
        (lambda a: a.reshape(2, 3), np.ndarray),
        (lambda a: a.reshape(3, 1, 2), np.ndarray),
        (lambda a: np.ascontiguousarray(np.repeat(a, 2)[::2]), np.ndarray),
        (lambda a: np.stack([a, a])[:, ::-1][0, ::-1], np.ndarray),  # strided view, no copy
        (lambda a: np.asfortranarray(a.reshape(2, 3)), np.ndarray),
        (lambda a: a[:0].reshape(0, 2), np.ndarray),
        (lambda a: a.tolist(), list),
        (lambda a: tuple(a.tolist()), tuple),
    ],
    ids=["1-d", "2-d", "3-d", "contiguous copy", "negative strides", "fortran order", "empty",
         "list", "tuple"],
)
def test_shapes_and_sequences_come_back_as_given(rso, expected, make, result_type):
    x, y = rso.transform(make(LON), make(LAT))
    assert type(x) is result_type and type(y) is result_type
    assert np.shape(x) == np.shape(make(LON))
    np.testing.assert_array_equal(np.asarray(x), np.asarray(make(expected[0])))
    np.testing.assert_array_equal(np.asarray(y), np.asarray(make(expected[1])))


def test_scalars_and_zero_dimensional_arrays(rso, expected):
    for x_in, y_in in [(LON[1], LAT[1]), (float(LON[1]), float(LAT[1])),
                       (np.array(LON[1]), np.array(LAT[1]))]:
        x, y = rso.transform(x_in, y_in)
        assert (type(x), x, y) == (float, expected[0][1], expected[1][1])
    assert rso.transform(101, 3)[0] == rso.transform(101.0, 3.0)[0]


@pytest.mark.parametrize("dtype", [np.float32, np.int32, np.int64, np.uint16, np.float16])
def test_other_real_dtypes_are_converted(rso, dtype):
    lon, lat = np.array([101, 102, 103], dtype=dtype), np.array([3, 4, 5], dtype=dtype)
    x, y = rso.transform(lon, lat)
    expected = rso.transform(lon.astype(np.float64), lat.astype(np.float64))
    assert x.dtype == np.float64
    np.testing.assert_array_equal(x, expected[0])
    np.testing.assert_array_equal(y, expected[1])


@pytest.mark.parametrize("values", [np.array([1 + 2j, 3j]), np.array(["101", "3"]),
                                    np.array([True, False]), [object(), object()]])
def test_values_that_are_not_real_numbers_are_refused(rso, values):
    with pytest.raises(TypeError, match="real numbers"):
        rso.transform(values, values)


def test_shapes_that_differ_are_refused(rso):
    with pytest.raises(ValueError, match="differ in shape"):
        rso.transform(LON, LAT[:3])
    with pytest.raises(ValueError, match="differ in shape"):
        rso.transform(LON, LAT, LAT[:2])


def test_nan_and_infinity_in_give_nan_out_and_errcheck_raises(rso, expected):
    bad = [np.nan, np.inf, -np.inf]
    lon = np.concatenate([LON, bad, [101.5, 101.5, 101.5]])
    lat = np.concatenate([LAT, [3.1, 3.1, 3.1], bad])
    x, y = rso.transform(lon, lat)
    assert np.isnan(x[6:]).all() and np.isnan(y[6:]).all()
    np.testing.assert_array_equal(x[:6], expected[0])
    with pytest.raises(tanjova.TransformError, match=r"6 point\(s\).*index \(6,\)"):
        rso.transform(lon, lat, errcheck=True)
    # A height that is not a number fails the point only where heights are used.
    shift = tanjova.Transformer.from_crs("WGS84", "MRT48", use_height=True)
    x, _, z = shift.transform([101.5, 101.5], [3.1, 3.1], [10.0, np.nan])
    assert not np.isnan(x[0]) and np.isnan(x[1]) and np.isnan(z[1])
    x, _ = tanjova.Transformer.from_crs("WGS84", "MRT48").transform([101.5], [3.1])
    assert not np.isnan(x[0])


def test_a_result_that_is_not_finite_is_nan(rso):
    # The oblique Mercator has no finite result at the pole, nor its inverse for a grid
    # point a million kilometres out.
    x, y = rso.transform([102.0, 102.0], [90.0, 4.0])
    assert np.isnan(x[0]) and np.isnan(y[0]) and not np.isnan(x[1])
    back = rso.transform([1e12, 804671.0], [0.0, 0.0], direction="INVERSE")
    assert np.isnan(back[0][0]) and np.isnan(back[1][0]) and not np.isnan(back[0][1])
    with pytest.raises(tanjova.TransformError, match=r"1 point\(s\).*index \(\)"):
        rso.transform(102.0, 90.0, errcheck=True)


def test_heights_and_the_inverse_direction():
    shift = tanjova.Transformer.from_crs("WGS84", "MRT48", use_height=True)
    x0, y0 = shift.transform(LON, LAT)
    x1, y1, z = shift.transform(LON, LAT, np.full(6, 800.0))
    assert (x0 != x1).any() and (y0 != y1).any()
    np.testing.assert_array_equal(z, np.full(6, 800.0))
    back_x, back_y = shift.transform(x1, y1, np.full(6, 800.0), direction="INVERSE")[:2]
    np.testing.assert_allclose(back_x, LON, atol=1e-8)
    np.testing.assert_allclose(back_y, LAT, atol=1e-8)
    with pytest.raises(ValueError, match="FORWARD"):
        shift.transform(LON, LAT, direction="BACKWARD")


def test_many_threads_give_the_numbers_of_one():
    transformer = tanjova.Transformer.from_crs("Cassini-Soldner(Old)", "WGS84", zone="Perak")
    rng = np.random.default_rng(1)
    east = rng.uniform(-50_000, 50_000, 300_001)
    north = rng.uniform(-50_000, 50_000, 300_001)
    one = transformer.transform(east, north, threads=1)
    many = transformer.transform(east, north, threads=4)
    np.testing.assert_array_equal(one[0], many[0])
    np.testing.assert_array_equal(one[1], many[1])
    np.testing.assert_array_equal(transformer.check(east, north, threads=1),
                                  transformer.check(east, north, threads=3))


def test_the_gil_is_released_while_converting(rso):
    # A Python thread counts while this one converts. With a switch interval far longer
    # than the conversion, the counter gets the GIL during it only if the conversion
    # lets go of it; otherwise it waits until long after the count is read again.
    lon = np.full(300_000, 101.5)
    lat = np.full(300_000, 3.1)
    ticks = [0]
    running, done = threading.Event(), threading.Event()

    def count():
        running.set()
        while not done.is_set():
            ticks[0] += 1

    interval = sys.getswitchinterval()
    sys.setswitchinterval(2.0)
    counter = threading.Thread(target=count)
    try:
        counter.start()
        running.wait()
        at_start = ticks[0]
        rso.transform(lon, lat, threads=1)
        at_end = ticks[0]
    finally:
        done.set()
        counter.join()
        sys.setswitchinterval(interval)
    assert at_end > at_start


def test_float64_arrays_are_read_in_place(rso):
    lon = np.linspace(100.0, 104.0, 1_000_000)
    lat = np.linspace(1.5, 6.5, 1_000_000)
    tracemalloc.start()
    try:
        tracemalloc.reset_peak()
        rso.transform(lon, lat)
        peak = tracemalloc.get_traced_memory()[1]
    finally:
        tracemalloc.stop()
    # The two outputs (8 MB each), and no copy of an input.
    assert peak < 2 * lon.nbytes + lon.nbytes // 2


@pytest.mark.parametrize(
    "source, target, epsg",
    [("GDM2000", "RSO Geocentric for Peninsular", (4742, 3375)),
     ("GDM2000", "EPSG:3375", (4742, 3375)), ("GDM2000", 3375, (4742, 3375)),
     ("GDM2000", "EPSG:3377", (4742, 3377)), ("WGS84", "EPSG:32648", (4326, 32648))],
)
def test_epsg_systems_agree_with_pyproj(source, target, epsg):
    # Our RSO Geocentric is EPSG:3375; an EPSG system on the source's datum is PROJ's
    # conversion from it.
    rso = tanjova.Transformer.from_crs(source, target)
    rng = np.random.default_rng(3375)
    lon = rng.uniform(99.6, 104.6, 20_000)
    lat = rng.uniform(1.2, 6.8, 20_000)
    proj = pyproj.Transformer.from_crs(f"EPSG:{epsg[0]}", f"EPSG:{epsg[1]}", always_xy=True)
    x, y = rso.transform(lon, lat)
    px, py = proj.transform(lon, lat)
    assert np.max(np.abs(x - px)) < 1e-5 and np.max(np.abs(y - py)) < 1e-5
    back = rso.transform(x, y, direction="INVERSE")
    pback = proj.transform(px, py, direction="INVERSE")
    assert np.max(np.abs(back[0] - pback[0])) < 1e-10 and np.max(np.abs(back[1] - pback[1])) < 1e-10


@pytest.mark.parametrize(
    "source,target,zone,lon,lat,flag",
    [
        ("WGS84", "Cassini-Soldner Geocentric", "Pulau Pinang", 100.3, 5.4, 0),
        ("WGS84", "Cassini-Soldner Geocentric", "Pulau Pinang", 101.5, 3.1, tanjova.OUTSIDE_ZONE),
        ("WGS84", "Cassini-Soldner Geocentric", "Johor", 110.0, 3.0, tanjova.OUTSIDE_PENINSULA),
        ("WGS84", "RSO Geocentric for Peninsular", "Johor", 101.5, 3.1, 0),
        # The zone matters only to a pair with a zone's grid.
        ("WGS84", "RSO Geocentric for Peninsular", "Pulau Pinang", 103.5, 1.6, 0),
        ("WGS84", "MRT48", "Johor", np.nan, 3.1, tanjova.NO_RESULT),
        ("WGS84", "MRT48", "Johor", 101.5, np.inf, tanjova.NO_RESULT),
    ],
)
def test_check_flags_what_the_report_counts(source, target, zone, lon, lat, flag):
    flags = tanjova.check([lon, 101.5], [lat, 3.1], source, target, zone=zone)
    assert flags.dtype == np.uint8 and flags.shape == (2,)
    assert flags[0] == flag


def test_check_of_a_grid_source_takes_the_grid_position():
    # Between the two old grids the path holds no latitude and longitude: the position
    # comes from the zone's Cassini grid. Its origin lies in the zone, 150 km east of it
    # outside the zone.
    perak = tanjova.Transformer.from_crs("Cassini-Soldner(Old)", "MRSO(Old)", zone="Perak")
    flags = perak.check([[0.0, 150_000.0]], [[0.0, 0.0]])
    assert flags.shape == (1, 2)
    assert flags.tolist() == [[0, tanjova.OUTSIDE_ZONE]]
    assert perak.area_of_use == (100.07, 3.66, 102.0, 5.92)
    assert tanjova.Transformer.from_crs("WGS84", "MRT48").area_of_use == (98.02, 1.13, 105.82,
                                                                          7.81)
