#!/usr/bin/env python3
"""Writes the download: a zip of the program and its Japanese readme, and the program's SHA-256.

Every build of the same commit must give the same bytes, so nothing of the moment or of the
machine goes in: the entries come in a fixed order, dated at the commit's time (as UTC, rounded
down to the two seconds a zip date holds), as made on Windows (no Unix owners or
permissions), with no extra fields. readme.txt is kept as UTF-8 with LF line ends in the
source tree and written as Notepad on Japanese Windows reads it without guessing: UTF-8 with a
byte-order mark and CRLF line ends. Its @COMMIT_DATE@ becomes the date of that same time, so
the version history is dated by the commit it describes.

Usage: make_zip.py --exe FILE --readme FILE --commit-time FILE --zip OUT.zip --sha256 OUT.sha256
(the commit time as commit_time.py --write keeps it)
"""

import argparse
import hashlib
import os
import pathlib
import time
import zipfile

MS_DOS = 0  # "made by" system: attributes are DOS ones
ARCHIVE_ATTRIBUTE = 0x20  # what Windows gives a file it puts into a zip
EXE_NAME = "TessevoSettings.exe"
README_NAME = "readme.txt"
DATE_PLACEHOLDER = "@COMMIT_DATE@"


# What a zip date can hold, 1980-01-01 00:00:00 to 2107-12-31 23:59:58 UTC. A time outside
# (SOURCE_DATE_EPOCH=0 or 1, as some packagers set it) dates the files at the nearer end, as
# other reproducible-build tools do.
ZIP_FIRST = 315532800
ZIP_LAST = 4354819198


def zip_time(commit_time: int) -> time.struct_time:
    held = min(max(commit_time, ZIP_FIRST), ZIP_LAST)
    return time.gmtime(held - held % 2)


def readme_bytes(source: pathlib.Path, date: time.struct_time) -> bytes:
    text = source.read_bytes().decode("utf-8")  # strict: a bad byte fails the build
    text = text.lstrip("\ufeff").replace("\r\n", "\n")
    if "\r" in text:
        raise SystemExit(f"{source}: a lone carriage return")
    text = text.replace(DATE_PLACEHOLDER, time.strftime("%Y/%m/%d", date))
    return "\ufeff".encode("utf-8") + text.replace("\n", "\r\n").encode("utf-8")


def entry(name: str, date: time.struct_time) -> zipfile.ZipInfo:
    info = zipfile.ZipInfo(name, date_time=tuple(date)[:6])
    info.create_system = MS_DOS
    info.external_attr = ARCHIVE_ATTRIBUTE
    info.compress_type = zipfile.ZIP_DEFLATED
    return info


def write_atomically(path: pathlib.Path, write) -> None:
    """The file appears complete or not at all: a failed build leaves no half zip behind."""
    partial = path.with_name(path.name + ".partial")
    write(partial)
    os.replace(partial, path)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("--exe", "--readme", "--commit-time", "--zip", "--sha256"):
        parser.add_argument(option, type=pathlib.Path, required=True)
    args = parser.parse_args()

    date = zip_time(int(args.commit_time.read_text()))
    exe = args.exe.read_bytes()
    readme = readme_bytes(args.readme, date)

    def write_zip(path: pathlib.Path) -> None:
        with zipfile.ZipFile(path, "w") as archive:
            for name, data in ((EXE_NAME, exe), (README_NAME, readme)):
                archive.writestr(entry(name, date), data, compress_type=zipfile.ZIP_DEFLATED,
                                 compresslevel=9)

    def write_sha256(path: pathlib.Path) -> None:
        # The form sha256sum -c reads, beside the unpacked program.
        path.write_text(f"{hashlib.sha256(exe).hexdigest()}  {EXE_NAME}\n", encoding="ascii")

    write_atomically(args.zip, write_zip)
    write_atomically(args.sha256, write_sha256)


if __name__ == "__main__":
    main()
