#!/usr/bin/env python3
"""Writes the download: a zip of the program and its Japanese readme, and the program's SHA-256.

Every build of the same commit must give the same bytes, so nothing of the moment or of the
machine goes in: the entries come in a fixed order, with a fixed date (1980-01-01 00:00, the
first a zip can hold), as made on Windows (no Unix owners or permissions), with no extra
fields. readme.txt is kept as UTF-8 with LF line ends in the source tree and written as
Notepad on Japanese Windows reads it without guessing: UTF-8 with a byte-order mark and CRLF
line ends.

Usage: make_zip.py --exe FILE --readme FILE --zip OUT.zip --sha256 OUT.sha256
"""

import argparse
import hashlib
import os
import pathlib
import zipfile

FIXED_DATE = (1980, 1, 1, 0, 0, 0)
MS_DOS = 0  # "made by" system: attributes are DOS ones
ARCHIVE_ATTRIBUTE = 0x20  # what Windows gives a file it puts into a zip
EXE_NAME = "TessevoSettings.exe"
README_NAME = "readme.txt"


def readme_bytes(source: pathlib.Path) -> bytes:
    text = source.read_bytes().decode("utf-8")  # strict: a bad byte fails the build
    text = text.lstrip("\ufeff").replace("\r\n", "\n")
    if "\r" in text:
        raise SystemExit(f"{source}: a lone carriage return")
    return "\ufeff".encode("utf-8") + text.replace("\n", "\r\n").encode("utf-8")


def entry(name: str) -> zipfile.ZipInfo:
    info = zipfile.ZipInfo(name, date_time=FIXED_DATE)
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
    for option in ("--exe", "--readme", "--zip", "--sha256"):
        parser.add_argument(option, type=pathlib.Path, required=True)
    args = parser.parse_args()

    exe = args.exe.read_bytes()
    readme = readme_bytes(args.readme)

    def write_zip(path: pathlib.Path) -> None:
        with zipfile.ZipFile(path, "w") as archive:
            for name, data in ((EXE_NAME, exe), (README_NAME, readme)):
                archive.writestr(entry(name), data, compress_type=zipfile.ZIP_DEFLATED,
                                 compresslevel=9)

    def write_sha256(path: pathlib.Path) -> None:
        # The form sha256sum -c reads, beside the unpacked program.
        path.write_text(f"{hashlib.sha256(exe).hexdigest()}  {EXE_NAME}\n", encoding="ascii")

    write_atomically(args.zip, write_zip)
    write_atomically(args.sha256, write_sha256)


if __name__ == "__main__":
    main()
