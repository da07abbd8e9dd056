#!/usr/bin/python3
"""One million points as numpy arrays, GDM2000 -> RSO Geocentric for Peninsular, on one
thread: tanjova's Transformer against pyproj's EPSG:4742 -> EPSG:3375, in the same run.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_transform.py [POINTS]

Prints the best of five runs of each, the ratio, the largest difference between the
two in millimetres, and the peak memory one tanjova run added (the input arrays are
read in place: 16 bytes a point, the two outputs).
"""

import resource
import sys
import time

import numpy as np
import pyproj

import tanjova

points = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
rng = np.random.default_rng(20261214)
lon = rng.uniform(99.7, 104.3, points)
lat = rng.uniform(1.3, 6.7, points)

ours = tanjova.Transformer.from_crs("GDM2000", "RSO Geocentric for Peninsular")
theirs = pyproj.Transformer.from_crs("EPSG:4742", "EPSG:3375", always_xy=True)


def best_of(runs, convert):
    seconds = []
    for _ in range(runs):
        start = time.perf_counter()
        result = convert()
        seconds.append(time.perf_counter() - start)
    return min(seconds), result


theirs.transform(lon[:1000], lat[:1000])  # PROJ's first use opens its database
before_kib = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
x, y = ours.transform(lon, lat, threads=1)
ours_kib = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - before_kib
del x, y
ours_s, (x, y) = best_of(5, lambda: ours.transform(lon, lat, threads=1))
theirs_s, (px, py) = best_of(5, lambda: theirs.transform(lon, lat))
all_s, _ = best_of(5, lambda: ours.transform(lon, lat))

difference_mm = 1000 * max(np.max(np.abs(x - px)), np.max(np.abs(y - py)))
print(f"{points} points, GDM2000 -> RSO Geocentric for Peninsular")
print(f"tanjova, one thread     {ours_s * 1e3:9.1f} ms  {ours_s / points * 1e9:7.1f} ns/point")
print(f"pyproj {pyproj.__version__}, one thread {theirs_s * 1e3:9.1f} ms  "
      f"{theirs_s / points * 1e9:7.1f} ns/point")
print(f"tanjova, every processor {all_s * 1e3:8.1f} ms")
print(f"tanjova is {theirs_s / ours_s:.2f}x as fast as pyproj on one thread")
print(f"largest difference from pyproj: {difference_mm:.6f} mm")
print(f"peak memory added by one tanjova run: {ours_kib / 1024:.1f} MiB "
      f"(inputs {2 * lon.nbytes / 2**20:.1f} MiB, outputs {2 * x.nbytes / 2**20:.1f} MiB)")
