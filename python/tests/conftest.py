"""What the tests of the Python package share: the command line built beside it, to
compare with, and the example files."""

import os
import pathlib
import subprocess

import pytest

REPOSITORY = pathlib.Path(__file__).resolve().parents[2]


def _command_line() -> pathlib.Path:
    given = os.environ.get("TANJOVA_CONVERT")
    return pathlib.Path(given).resolve() if given else REPOSITORY / "build" / "src" / "cli" / "tanjova-convert"


@pytest.fixture(scope="session")
def convert_program() -> pathlib.Path:
    program = _command_line()
    if not program.exists():
        pytest.fail(f"no tanjova-convert at {program}; build it first (or set TANJOVA_CONVERT)")
    return program


@pytest.fixture(scope="session")
def run_convert(convert_program):
    """Runs tanjova-convert with the arguments; returns the completed process."""

    def run(*arguments, check=True):
        return subprocess.run(
            [str(convert_program), *map(str, arguments)],
            capture_output=True,
            check=check,
            env={**os.environ, "LC_ALL": "C"},
        )

    return run


@pytest.fixture(scope="session")
def examples_dir() -> pathlib.Path:
    return pathlib.Path(os.environ.get("TANJOVA_EXAMPLES_DIR", REPOSITORY / "examples"))
