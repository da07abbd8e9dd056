"""Survey points between the coordinate systems of Peninsular Malaysia.

The conversions of tanjova-convert, from Python: the same engine, the same numbers.

    >>> import tanjova
    >>> t = tanjova.Transformer.from_crs("GDM2000", "RSO Geocentric for Peninsular")
    >>> easting, northing = t.transform(101.5, 3.1)

X comes first (longitude or easting), Y second (latitude or northing), as in pyproj
with always_xy=True. Names are those of ``systems()`` and ``zones()`` (letter case
ignored), which are also tanjova-convert's ``--list``.
"""

from __future__ import annotations

import numbers
import os
import warnings
from dataclasses import dataclass, field
from typing import Any

import numpy as np

from . import _core

__version__: str = _core.__version__

#: Flags of :func:`check`, one per point: the kind the command line's report counts.
OUTSIDE_ZONE: int = _core.OUTSIDE_ZONE
OUTSIDE_PENINSULA: int = _core.OUTSIDE_PENINSULA
NO_RESULT: int = _core.NO_RESULT

_DIRECTIONS = ("FORWARD", "INVERSE")


class TransformError(ValueError):
    """A point without a result, with ``transform(..., errcheck=True)``."""


class SuspectRecordsError(ValueError):
    """``convert_file(..., strict=True)`` found suspect records and wrote no output.

    ``report`` holds the :class:`FileReport` of the records (its ``output`` empty).
    """

    def __init__(self, message: str, report: FileReport) -> None:
        super().__init__(message)
        self.report = report


def systems() -> list[str]:
    """The names of the coordinate systems, as ``--from``/``--to`` take them."""
    return _core.systems()


def zones() -> list[str]:
    """The names of the state zones, numbered 1 to 12 in this order."""
    return _core.zones()


def _zone_name(zone: str | int) -> str:
    if isinstance(zone, numbers.Integral) and not isinstance(zone, bool):
        names = zones()
        if not 1 <= int(zone) <= len(names):
            raise ValueError(
                f"no zone numbered {zone}; the zones are numbered 1 to {len(names)}: "
                + ", ".join(f'{i} "{n}"' for i, n in enumerate(names, 1))
            )
        return names[int(zone) - 1]
    if not isinstance(zone, str):
        raise TypeError(f"zone takes a name or a number from 1 to 12, not {type(zone).__name__}")
    return zone


def _system_name(name: str | int, role: str) -> str:
    if isinstance(name, numbers.Integral) and not isinstance(name, bool):
        return f"EPSG:{int(name)}"
    if not isinstance(name, str):
        raise TypeError(f"{role} takes a system's name, not {type(name).__name__}")
    return name


# The command line's options in its messages, as from_crs names its arguments.
_OPTION_ARGUMENTS = {"--from": "source", "--to": "target", "--negeri": "zone", "--datum": "datum"}


def _in_argument_names(message: str) -> str:
    for option, argument in _OPTION_ARGUMENTS.items():
        message = message.replace(f" for {option};", f" for {argument};")
        message = message.replace(f"bad {option} ", f"bad {argument} ")
    return message


def _as_float64(values: Any, name: str) -> np.ndarray:
    """The values as a float64 array: a float64 array itself (no copy), other real
    numbers converted; anything else refused."""
    array = np.asarray(values)
    if array.dtype == np.float64:
        return array
    if array.dtype.kind in "fiu":
        return array.astype(np.float64)
    raise TypeError(
        f"{name} holds {array.dtype} values; it takes real numbers "
        "(float64 is read in place, other integer and float types are converted)"
    )


def _direction(direction: str) -> bool:
    text = str(getattr(direction, "name", direction)).upper()
    if text not in _DIRECTIONS:
        raise ValueError(f'unknown direction "{direction}"; it takes "FORWARD" or "INVERSE"')
    return text == "INVERSE"


def _shaped_like(template: Any, array: np.ndarray) -> Any:
    """The result in the caller's shape: a float for a scalar (or an array of no
    dimension), a list or tuple for one."""
    if np.ndim(template) == 0:
        return float(array)
    if isinstance(template, list):
        return array.tolist()
    if isinstance(template, tuple):
        return tuple(array.tolist())
    return array


def _points(xx: Any, yy: Any, zz: Any) -> tuple[np.ndarray, np.ndarray, np.ndarray | None]:
    x = _as_float64(xx, "xx")
    y = _as_float64(yy, "yy")
    z = None if zz is None else _as_float64(zz, "zz")
    return x, y, z


class Transformer:
    """Converts points from one system to another, both ways.

    Build one with :meth:`from_crs`; it holds the route of the pair, zone and datum
    year and may be shared by threads. Points are converted exactly as tanjova-convert
    converts them; a point without a result (an input or result that is not a finite
    number) comes back as NaN.
    """

    def __init__(self, pair: _core.SystemPair) -> None:
        """Use :meth:`from_crs`."""
        self._pair = pair

    @classmethod
    def from_crs(
        cls,
        source: str | int,
        target: str | int,
        zone: str | int = "Pulau Pinang",
        datum: int = 2009,
        use_height: bool = False,
    ) -> Transformer:
        """The transformer from ``source`` to ``target``.

        source, target: names as :func:`systems` gives them, letter case ignored (an
            EPSG code, "EPSG:3375" or 3375, where tanjova-convert takes one).
        zone: the state zone of the Cassini-Soldner grids, a name of :func:`zones` or
            its number (1 to 12); looked at only where the pair's path needs one.
        datum: the datum year of the GDM2000 shift, 2000 or 2009.
        use_height: pass zz to the datum shifts as the height (else a height of 0).

        Raises ValueError naming the valid choices for a name or value it refuses.
        """
        try:
            pair = _core.SystemPair(
                _system_name(source, "source"),
                _system_name(target, "target"),
                _zone_name(zone),
                int(datum),
                bool(use_height),
            )
        except ValueError as error:
            raise ValueError(_in_argument_names(str(error))) from None
        return cls(pair)

    @property
    def source(self) -> str:
        """The source system's name."""
        return self._pair.source

    @property
    def target(self) -> str:
        """The target system's name."""
        return self._pair.target

    @property
    def zone(self) -> str:
        """The zone's name (used only where the pair's path needs one)."""
        return self._pair.zone

    @property
    def datum(self) -> int:
        """The datum year of the GDM2000 shift."""
        return self._pair.datum

    @property
    def area_of_use(self) -> tuple[float, float, float, float]:
        """Where the pair is meant for, in degrees: (west, south, east, north).

        The zone's area for a pair with a zone's Cassini-Soldner grid, otherwise
        Peninsular Malaysia.
        """
        return self._pair.area_of_use

    def transform(
        self,
        xx: Any,
        yy: Any,
        zz: Any = None,
        direction: str = "FORWARD",
        errcheck: bool = False,
        threads: int | None = None,
    ) -> tuple[Any, ...]:
        """Converts points; returns (x, y) or, with zz, (x, y, z).

        xx: longitude (degrees) or easting (metres); yy: latitude or northing.
        zz: heights in metres, returned unchanged (tanjova-convert copies the Z
            column); with use_height they are the height the datum shifts take.
        Scalars, sequences and numpy arrays of any shape are taken; the results have
        the input's shape (a float, a list, a tuple or a float64 array). float64
        arrays are read in place, without a copy; other real dtypes are converted.
        direction: "FORWARD" (source to target) or "INVERSE".
        errcheck: raise TransformError instead of returning NaN for a point without
            a result.
        threads: converting threads; None shares a large array among every processor.
        The GIL is released while the points are converted.
        """
        inverse = _direction(direction)
        x, y, z = _points(xx, yy, zz)
        if x.shape != y.shape or (z is not None and z.shape != x.shape):
            raise ValueError(
                f"xx, yy and zz differ in shape: {x.shape}, {y.shape}"
                + ("" if z is None else f", {z.shape}")
            )
        out_x, out_y = self._pair.transform(x, y, z, inverse, int(threads or 0))
        if errcheck:
            failed = np.flatnonzero(np.isnan(out_x) | np.isnan(out_y))
            if failed.size:
                index = np.unravel_index(failed[0], x.shape) if x.ndim else ()
                raise TransformError(
                    f"{failed.size} point(s) have no result, the first at index "
                    f"{tuple(int(i) for i in index)}: an input or result is not a finite number"
                )
        results = [_shaped_like(xx, out_x), _shaped_like(yy, out_y)]
        if zz is not None:
            results.append(_shaped_like(zz, np.array(z, dtype=np.float64, copy=True)))
        return tuple(results)

    def check(
        self, xx: Any, yy: Any, zz: Any = None, direction: str = "FORWARD",
        threads: int | None = None,
    ) -> np.ndarray:
        """The flags of each point as the command line's report counts it: an array
        of uint8 in the shape of xx, 0 where nothing is suspect, else one of
        OUTSIDE_ZONE, OUTSIDE_PENINSULA, NO_RESULT."""
        inverse = _direction(direction)
        x, y, z = _points(xx, yy, zz)
        if x.shape != y.shape or (z is not None and z.shape != x.shape):
            raise ValueError("xx, yy and zz differ in shape")
        return self._pair.check(x, y, z, inverse, int(threads or 0))

    def explain(self, direction: str = "FORWARD") -> str:
        """The steps of the route, as tanjova-convert --explain prints them."""
        return "\n".join(self._pair.explain(_direction(direction)))

    def __repr__(self) -> str:
        return (
            f"<tanjova.Transformer {self.source!r} -> {self.target!r}, zone {self.zone!r}, "
            f"datum {self.datum}>"
        )


def check(
    xx: Any,
    yy: Any,
    source: str | int,
    target: str | int,
    zone: str | int = "Pulau Pinang",
    datum: int = 2009,
    zz: Any = None,
    use_height: bool = False,
) -> np.ndarray:
    """The flags of each point for the pair, as :meth:`Transformer.check` gives them."""
    transformer = Transformer.from_crs(source, target, zone=zone, datum=datum, use_height=use_height)
    return transformer.check(xx, yy, zz)


@dataclass(frozen=True)
class FileReport:
    """What :func:`convert_file` did.

    output: the path of the output file written (empty when none was).
    counts: per kind ("no_number", "outside_zone", "outside_peninsula", "no_result",
        "passed_over"), the number of records of that kind.
    first_lines: per kind, the file line numbers (from 1) of the first few.
    messages: the report's sentences, as tanjova-convert prints them as warnings.
    """

    output: str
    counts: dict[str, int] = field(default_factory=dict)
    first_lines: dict[str, tuple[int, ...]] = field(default_factory=dict)
    messages: list[str] = field(default_factory=list)

    @property
    def suspect(self) -> bool:
        """Whether any record was counted."""
        return any(self.counts.values())


# Keywords named after the Transformer's arguments, and the options they stand for.
_KEYWORD_OPTIONS = {"source": "from", "target": "to", "zone": "negeri"}


def _option_arguments(options: dict[str, Any]) -> list[str]:
    arguments = []
    for key, value in options.items():
        name = _KEYWORD_OPTIONS.get(key, key.replace("_", "-"))
        if key == "zone":
            value = _zone_name(value)
        elif key in ("source", "target"):
            value = _system_name(value, key)
        if value is None or value is False:
            continue
        if value is True:
            arguments.append(f"--{name}")
        elif isinstance(value, (list, tuple)):
            arguments.append(f"--{name}=" + ",".join(str(v) for v in value))
        else:
            arguments.append(f"--{name}={value}")
    return arguments


def convert_file(
    path: str | os.PathLike[str],
    target: str | int | None = None,
    source: str | int | None = None,
    output: str | os.PathLike[str] | None = None,
    **options: Any,
) -> FileReport:
    """Converts a point file as tanjova-convert does, with the same options.

    The output file is the one tanjova-convert writes: beside the input with the
    target's suffix, or ``output``. Every other option of tanjova-convert is a keyword
    with dashes as underscores: zone (or negeri), datum, header, columns=(1, 2, 3, 4),
    use_height=True, dms=True, sec_decimals, xy_decimals, deg_decimals, strict=True,
    delimiter, encoding, format, output_dir.

    Returns a :class:`FileReport`. Raises ValueError for an option it refuses (the
    command line's message, naming the valid choices), OSError with the command line's
    message when a file cannot be read or written (no output file is left behind), and
    SuspectRecordsError for suspect records with strict=True. An option without effect
    on the pair is a warning, as on the command line.
    """
    given = dict(options)
    if source is not None:
        given["source"] = source
    if target is not None:
        given["target"] = target
    if output is not None:
        given["output"] = os.fspath(output)
    result = _core.convert_file(os.fspath(path), _option_arguments(given))
    for note in result["notes"]:
        warnings.warn(note, stacklevel=2)
    kinds = result["kinds"]
    report = FileReport(
        output=result["output"],
        counts={kind: count for kind, (count, _) in kinds.items()},
        first_lines={kind: lines for kind, (_, lines) in kinds.items()},
        messages=list(result["messages"]),
    )
    outcome = result["outcome"]
    if outcome == "usage":
        raise ValueError(result["message"])
    if outcome == "file_failed":
        raise OSError(result["message"])
    if outcome == "suspect":
        raise SuspectRecordsError(result["message"], report)
    return report


__all__ = [
    "NO_RESULT",
    "OUTSIDE_PENINSULA",
    "OUTSIDE_ZONE",
    "FileReport",
    "SuspectRecordsError",
    "TransformError",
    "Transformer",
    "__version__",
    "check",
    "convert_file",
    "systems",
    "zones",
]
