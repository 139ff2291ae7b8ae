#!/usr/bin/env python3
"""The time that dates the download, at its edges: SOURCE_DATE_EPOCH is taken only as plain
digits, and a time a zip date cannot hold dates the entries at the nearer end of its range.
Runs package/commit_time.py and package/make_zip.py as the build does, in a folder of its own.
Prints each failed check and exits with 1.

Usage: check_dates.py --package PACKAGE_DIR
"""

import argparse
import os
import pathlib
import subprocess
import sys
import tempfile
import zipfile

failures = []


def check(condition: bool, what: str) -> None:
    if not condition:
        failures.append(what)


def commit_time(package: pathlib.Path, source: pathlib.Path, given: str):
    environment = dict(os.environ, SOURCE_DATE_EPOCH=given)
    return subprocess.run([sys.executable, str(package / "commit_time.py"), "--source",
                           str(source)], env=environment, capture_output=True, text=True)


def check_source_date_epoch(package: pathlib.Path, folder: pathlib.Path) -> None:
    # Plain digits are a time; anything else another tool might read differently fails the
    # build, even where Python's int() would take it.
    for given, expected in (("0", 0), ("17", 17), ("1700000000", 1700000000)):
        done = commit_time(package, folder, given)
        check(done.returncode == 0 and done.stdout == f"{expected}\n",
              f"SOURCE_DATE_EPOCH={given!r} gives {done.stdout!r} {done.stderr.strip()!r}, "
              f"not {expected}")
    for given in (" 17", "17 ", "17\n", "+5", "-5", "1_000", "0x10", "1e3", "", "١٧", "１７"):
        done = commit_time(package, folder, given)
        check(done.returncode != 0, f"SOURCE_DATE_EPOCH={given!r} is taken as {done.stdout!r}")
        check("SOURCE_DATE_EPOCH" in done.stderr,
              f"SOURCE_DATE_EPOCH={given!r} fails without saying why: {done.stderr.strip()!r}")


def check_zip_dates(package: pathlib.Path, folder: pathlib.Path) -> None:
    exe = folder / "TessevoSettings.exe"
    exe.write_bytes(b"MZ stand-in for the program")
    readme = folder / "readme.txt"
    readme.write_text("更新履歴\n@COMMIT_DATE@  Ver.3.01\n", encoding="utf-8")
    # A zip date holds 1980-01-01 00:00:00 to 2107-12-31 23:59:58.
    first, last = (1980, 1, 1, 0, 0, 0), (2107, 12, 31, 23, 59, 58)
    rows = ((0, first, "1980/01/01"), (315532799, first, "1980/01/01"),
            (315532800, first, "1980/01/01"), (315532803, (1980, 1, 1, 0, 0, 2), "1980/01/01"),
            (4354819198, last, "2107/12/31"), (4354819199, last, "2107/12/31"),
            (4354819200, last, "2107/12/31"), (2 ** 40, last, "2107/12/31"))
    for seconds, dated, day in rows:
        time_file = folder / "commit-time"
        time_file.write_text(f"{seconds}\n")
        made = subprocess.run([sys.executable, str(package / "make_zip.py"), "--exe", str(exe),
                               "--readme", str(readme), "--commit-time", str(time_file),
                               "--zip", str(folder / "out.zip"),
                               "--sha256", str(folder / "out.sha256")],
                              capture_output=True, text=True)
        check(made.returncode == 0, f"a time of {seconds} s makes no zip: {made.stderr.strip()}")
        if made.returncode != 0:
            continue
        with zipfile.ZipFile(folder / "out.zip") as archive:
            for info in archive.infolist():
                check(info.date_time == dated,
                      f"at {seconds} s {info.filename} is dated {info.date_time}, not {dated}")
            text = archive.read("readme.txt").decode("utf-8-sig")
            check(f"{day}  Ver.3.01" in text,
                  f"at {seconds} s the readme's history is dated {text.splitlines()[-1]!r}, "
                  f"not {day}")


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--package", type=pathlib.Path, required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        check_source_date_epoch(args.package, pathlib.Path(folder))
        check_zip_dates(args.package, pathlib.Path(folder))
    for failure in failures:
        print("FAILED:", failure)
    print(f"{len(failures)} failed checks of the download's dates")
    return 1 if failures else 0


if __name__ == "__main__":
    raise SystemExit(main())
