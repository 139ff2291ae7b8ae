#!/usr/bin/env python3
"""The download as a user gets it: unpacks the zip with Info-ZIP's unzip (another reader than
the one that wrote it) and checks every entry. Prints each failed check and exits with 1.

Usage: check_zip.py --zip Z --sha256 S --exe BUILT.exe --readme SOURCE.txt --version 3.01
                    --source SOURCE_DIR [--forbid PATH]...
The commit's time is SOURCE_DATE_EPOCH when set, else the last commit's in SOURCE_DIR.
"""

import argparse
import hashlib
import os
import pathlib
import struct
import subprocess
import tempfile
import time
import zipfile

ENTRIES = ["TessevoSettings.exe", "readme.txt"]
BOM = b"\xef\xbb\xbf"
ARCHIVE_ATTRIBUTE = 0x20
# The usual order of a Japanese freeware readme, each as a line "■ <name>".
SECTIONS = ["概要", "動作環境", "インストール", "使い方", "設定の保存場所", "アンインストール",
            "ダウンロードの確認", "著作権・ライセンス", "免責事項", "更新履歴"]
# What Japanese typesetting never puts at the start of a line ("・" starts list items).
NOT_AT_LINE_START = set("、。，．：；？！）］｝」』】〕〉》ー々ゝゞヽヾ)]}"
                        "ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶｧｨｩｪｫｬｭｮｯｰ")

failures = []


def check(condition: bool, what: str) -> None:
    if not condition:
        failures.append(what)


def unzip(*args: str) -> subprocess.CompletedProcess:
    return subprocess.run(["unzip", *args], capture_output=True, text=True)


def pe_time_stamp(exe: bytes) -> int:
    (header,) = struct.unpack_from("<I", exe, 0x3C)
    check(exe[header:header + 4] == b"PE\0\0", "the .exe has no PE header")
    (stamp,) = struct.unpack_from("<I", exe, header + 8)
    return stamp


def check_exe(exe: bytes, built: bytes, forbidden: list) -> None:
    check(exe == built, "TessevoSettings.exe differs from the built program")
    check(pe_time_stamp(exe) == 0, "the PE header holds a time stamp")
    for path in forbidden:
        for encoding in ("utf-8", "utf-16-le"):
            check(path.encode(encoding) not in exe,
                  f"the .exe names the build machine's folder {path} ({encoding})")


def commit_time(source: pathlib.Path) -> int:
    given = os.environ.get("SOURCE_DATE_EPOCH")
    if given:
        return int(given)
    return int(subprocess.run(["git", "-C", str(source), "log", "-1", "--format=%ct"],
                              capture_output=True, text=True, check=True).stdout)


def check_readme(data: bytes, source: bytes, version: str, date: str, licence: str) -> None:
    # The source as it is kept (UTF-8, LF), as the zip must carry it: not an older one, and
    # dated.
    lf = source.removeprefix(BOM).replace(b"\r\n", b"\n").replace(b"@COMMIT_DATE@",
                                                                  date.encode())
    check(data == BOM + lf.replace(b"\n", b"\r\n"),
          "readme.txt is not package/readme.txt with a byte-order mark, CRLF line ends and "
          "the commit's date")
    check(data.startswith(BOM), "readme.txt has no UTF-8 byte-order mark")
    try:
        text = data[len(BOM):].decode("utf-8")
    except UnicodeDecodeError as error:
        check(False, f"readme.txt is not UTF-8: {error}")
        return
    lines = text.split("\r\n")
    check(lines[-1] == "", "readme.txt does not end with a line end")
    check(not any("\r" in line or "\n" in line for line in lines),
          "readme.txt has a line end other than CRLF")
    unshown = sorted({c for c in text if c != "\ufeff" and not encodable_in_cp932(c)})
    check(not unshown, f"readme.txt has characters Japanese Windows fonts may lack: {unshown}")
    for needed in ("ミルトワ", f"Ver.{version}", r"HKEY_CURRENT_USER\Software\Kelmori\Tessevo300",
                   "TessevoSettings.exe", f"TessevoSettings-{version}-win64.sha256", date,
                   r'reg delete "HKCU\Software\Kelmori\Tessevo300" /f'):
        check(needed in text, f"readme.txt does not mention {needed}")
    check(licence.replace("\n", "\r\n") in text, "readme.txt lacks the whole text of LICENSE")
    headings = [line.removeprefix("■ ") for line in lines if line.startswith("■ ")]
    check(headings == SECTIONS, f"readme.txt has the sections {headings}, not {SECTIONS}")
    for number, line in enumerate(lines, 1):
        start = line.lstrip(" \u3000")[:1]
        check(start not in NOT_AT_LINE_START,
              f"readme.txt line {number} begins with {start!r}: {line.strip()}")


def encodable_in_cp932(character: str) -> bool:
    """Held by code page 932 as itself, not only as a look-alike ("〜" comes back as "～")."""
    try:
        return character.encode("cp932").decode("cp932") == character
    except UnicodeEncodeError:
        return False


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", type=pathlib.Path, required=True)
    parser.add_argument("--sha256", type=pathlib.Path, required=True)
    parser.add_argument("--exe", type=pathlib.Path, required=True)
    parser.add_argument("--readme", type=pathlib.Path, required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--source", type=pathlib.Path, required=True)
    parser.add_argument("--forbid", action="append", default=[])
    args = parser.parse_args()
    built = args.exe.read_bytes()
    # As a zip holds it: the UTC time rounded down to two seconds.
    # A zip date holds 1980 to 2107 (to 23:59:58 of its last day): a time outside is
    # dated at the nearer end.
    held = min(max(commit_time(args.source), 315532800), 4354819198)
    dated = time.gmtime(held // 2 * 2)

    check(args.zip.name == f"TessevoSettings-{args.version}-win64.zip",
          f"the zip is called {args.zip.name}")
    listing = unzip("-Z1", str(args.zip))
    check(listing.stdout.splitlines() == ENTRIES,
          f"the zip holds {listing.stdout.split()} {listing.stderr}, not {ENTRIES}")
    tested = unzip("-tqq", str(args.zip))
    check(tested.returncode == 0, f"unzip -t: {tested.stdout}{tested.stderr}")

    # Nothing of the moment or of the machine: the commit's time, plain DOS attributes (no
    # hidden or read-only file), no extra fields, no comment.
    with zipfile.ZipFile(args.zip) as archive:
        check(not archive.comment, f"the zip has a comment: {archive.comment!r}")
        for info in archive.infolist():
            check(info.date_time == tuple(dated)[:6],
                  f"{info.filename} is dated {info.date_time}, not {tuple(dated)[:6]}")
            check(info.create_system == 0, f"{info.filename} carries Unix attributes")
            check(info.external_attr == ARCHIVE_ATTRIBUTE,
                  f"{info.filename} has the attributes {info.external_attr:#x}")
            check(not info.extra, f"{info.filename} has extra fields")
            check(not info.comment, f"{info.filename} has a comment")

    with tempfile.TemporaryDirectory() as folder:
        unpacked = unzip("-q", str(args.zip), "-d", folder)
        check(unpacked.returncode == 0, f"unzip: {unpacked.stderr}")
        exe = pathlib.Path(folder, "TessevoSettings.exe")
        readme = pathlib.Path(folder, "readme.txt")
        if exe.exists():
            check_exe(exe.read_bytes(), built, args.forbid)
        if readme.exists():
            check_readme(readme.read_bytes(), args.readme.read_bytes(), args.version,
                         time.strftime("%Y/%m/%d", dated),
                         (args.source / "LICENSE").read_text(encoding="utf-8"))

    expected = f"{hashlib.sha256(built).hexdigest()}  TessevoSettings.exe\n"
    check(args.sha256.read_text(encoding="ascii") == expected,
          f"{args.sha256.name} does not hold the program's SHA-256 as {expected!r}")

    for failure in failures:
        print("FAILED:", failure)
    print(f"{len(failures)} failed checks of {args.zip.name}")
    return 1 if failures else 0


if __name__ == "__main__":
    raise SystemExit(main())
