# Type hints of the tanjova package.
import os
from dataclasses import dataclass
from typing import Any, Literal, overload

import numpy as np
import numpy.typing as npt

__version__: str
OUTSIDE_ZONE: int
OUTSIDE_PENINSULA: int
NO_RESULT: int

Direction = Literal["FORWARD", "INVERSE", "forward", "inverse"]
# Scalars, sequences of numbers and arrays of any shape.
Points = float | int | list[float] | tuple[float, ...] | npt.ArrayLike

class TransformError(ValueError): ...

class SuspectRecordsError(ValueError):
    report: FileReport
    def __init__(self, message: str, report: FileReport) -> None: ...

def systems() -> list[str]: ...
def zones() -> list[str]: ...

class Transformer:
    @classmethod
    def from_crs(
        cls,
        source: str | int,
        target: str | int,
        zone: str | int = "Pulau Pinang",
        datum: int = 2009,
        use_height: bool = False,
    ) -> Transformer: ...
    @property
    def source(self) -> str: ...
    @property
    def target(self) -> str: ...
    @property
    def zone(self) -> str: ...
    @property
    def datum(self) -> int: ...
    @property
    def area_of_use(self) -> tuple[float, float, float, float]: ...
    @overload
    def transform(
        self,
        xx: float,
        yy: float,
        zz: None = None,
        direction: Direction = "FORWARD",
        errcheck: bool = False,
        threads: int | None = None,
    ) -> tuple[float, float]: ...
    @overload
    def transform(
        self,
        xx: float,
        yy: float,
        zz: float,
        direction: Direction = "FORWARD",
        errcheck: bool = False,
        threads: int | None = None,
    ) -> tuple[float, float, float]: ...
    @overload
    def transform(
        self,
        xx: Points,
        yy: Points,
        zz: Points | None = None,
        direction: Direction = "FORWARD",
        errcheck: bool = False,
        threads: int | None = None,
    ) -> tuple[Any, ...]: ...
    def check(
        self,
        xx: Points,
        yy: Points,
        zz: Points | None = None,
        direction: Direction = "FORWARD",
        threads: int | None = None,
    ) -> npt.NDArray[np.uint8]: ...
    def explain(self, direction: Direction = "FORWARD") -> str: ...

def check(
    xx: Points,
    yy: Points,
    source: str | int,
    target: str | int,
    zone: str | int = "Pulau Pinang",
    datum: int = 2009,
    zz: Points | None = None,
    use_height: bool = False,
) -> npt.NDArray[np.uint8]: ...
@dataclass(frozen=True)
class FileReport:
    output: str
    counts: dict[str, int]
    first_lines: dict[str, tuple[int, ...]]
    messages: list[str]
    @property
    def suspect(self) -> bool: ...

def convert_file(
    path: str | os.PathLike[str],
    target: str | int | None = None,
    source: str | int | None = None,
    output: str | os.PathLike[str] | None = None,
    *,
    zone: str | int = ...,
    negeri: str = ...,
    datum: int = ...,
    header: int = ...,
    columns: tuple[int, int, int, int] | str = ...,
    use_height: bool = ...,
    dms: bool = ...,
    sec_decimals: int = ...,
    xy_decimals: int = ...,
    deg_decimals: int = ...,
    strict: bool = ...,
    delimiter: Literal["comma", "semicolon", "tab", "space"] = ...,
    encoding: Literal["auto", "utf-8", "latin-1"] = ...,
    format: Literal["csv", "kml", "geojson"] = ...,
    output_dir: str | os.PathLike[str] = ...,
) -> FileReport: ...
