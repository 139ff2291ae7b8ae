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
import re
import struct
import subprocess
import tempfile
import time
import zipfile

ENTRIES = ["TessevoSettings.exe", "readme.txt"]
BOM = b"\xef\xbb\xbf"
ARCHIVE_ATTRIBUTE = 0x20
# The usual order of a Japanese freeware readme, each as a line "■ <name>".
SECTIONS = ["概要", "動作環境", "インストール", "使い方", "設定の保存場所", "メッセージが出たとき",
            "アンインストール", "ダウンロードの確認", "著作権・ライセンス", "免責事項", "更新履歴"]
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


def resources(exe: bytes) -> dict:
    """The first resource of each type (RT_VERSION 16, RT_MANIFEST 24...) by its type id."""
    (header,) = struct.unpack_from("<I", exe, 0x3C)
    sections, optional_size = struct.unpack_from("<H12xH", exe, header + 6)
    optional = header + 24
    resource_rva, _ = struct.unpack_from("<II", exe, optional + 112 + 2 * 8)  # PE32+
    table = optional + optional_size

    def offset(rva: int) -> int:
        for index in range(sections):
            size, address, _, raw = struct.unpack_from("<IIII", exe, table + 40 * index + 8)
            if address <= rva < address + size:
                return rva - address + raw
        raise ValueError(f"no section holds {rva:#x}")

    root = offset(resource_rva)

    def entries(directory: int):
        named, numbered = struct.unpack_from("<HH", exe, root + directory + 12)
        for index in range(named + numbered):
            yield struct.unpack_from("<II", exe, root + directory + 16 + 8 * index)

    found = {}
    for type_id, below in entries(0):
        node = below
        while node & 0x80000000:  # down to the first name and the first language
            node = next(entries(node & 0x7FFFFFFF))[1]
        rva, size = struct.unpack_from("<II", exe, root + node)
        found[type_id] = exe[offset(rva):offset(rva) + size]
    return found


def version_info(data: bytes) -> tuple:
    """The fixed file version and the strings of a VS_VERSIONINFO, as the 詳細 tab shows them."""

    def block(at: int):
        length, value_length, kind = struct.unpack_from("<HHH", data, at)
        end = data.index(b"\0\0", at + 6)
        while (end - at - 6) % 2:
            end = data.index(b"\0\0", end + 1)
        key = data[at + 6:end].decode("utf-16-le")
        value = (end + 2 + 3) & ~3
        size = value_length * 2 if kind == 1 else value_length
        children, child = [], (value + size + 3) & ~3
        while child < at + length:
            children.append(block(child))
            child = (child + children[-1][3] + 3) & ~3
        return key, data[value:value + size], children, length

    _, fixed, children, _ = block(0)
    _, _, file_ms, file_ls = struct.unpack_from("<IIII", fixed)
    numbers = (file_ms >> 16, file_ms & 0xFFFF, file_ls >> 16, file_ls & 0xFFFF)
    strings = {}
    for key, _, tables, _ in children:
        if key == "StringFileInfo":
            for _, _, entries, _ in tables:
                for name, value, _, _ in entries:
                    strings[name] = value.decode("utf-16-le").rstrip("\0")
    return numbers, strings


def check_labels(exe: bytes, readme: str, licence: str) -> None:
    """Every label of the download names the program and its holder as readme.txt does."""
    found = resources(exe)
    numbers, strings = version_info(found[16])
    first, second = readme.removeprefix("\ufeff").split("\r\n")[:2]
    name = first.split(" Ver.")[0]
    holder_line = licence.splitlines()[2]
    holder = holder_line.split(maxsplit=3)[3]  # after "Copyright (c) <year>"
    for field in ("ProductName", "FileDescription"):
        check(strings.get(field) == name,
              f"the version resource's {field} is {strings.get(field)!r}, not {name!r} as "
              "readme.txt's first line names the program")
    check(strings.get("CompanyName") in ("", holder),
          f"the version resource's CompanyName is {strings.get('CompanyName')!r}, not the "
          f"copyright holder {holder!r} of LICENSE")
    check(strings.get("LegalCopyright") == holder_line == second,
          f"the copyright of the version resource {strings.get('LegalCopyright')!r}, of LICENSE "
          f"{holder_line!r} and of readme.txt's second line {second!r} differ")
    manifest = found[24].decode("utf-8")
    identity = re.search(r'<assemblyIdentity type="win32" name="([^"]*)" version="([^"]*)"/>',
                         manifest)
    check(identity and identity.group(1) == strings.get("InternalName")
          and identity.group(2) == ".".join(map(str, numbers)),
          f"the manifest's identity {identity and identity.groups()} is not the version "
          f"resource's {strings.get('InternalName')!r} {numbers}")
    description = re.search(r"<description>([^<]*)</description>", manifest)
    check(description and description.group(1) == name,
          f"the manifest's description {description and description.group(1)!r} is not {name!r}")


def check_reg_query_before_delete(lines: list) -> None:
    """Each key readme.txt tells the user to delete is shown first, since nothing asks again."""
    since_delete = []
    for number, line in enumerate(lines, 1):
        command = re.search(r'reg (query|delete) "([^"]+)"', line)
        if command and command.group(1) == "query":
            since_delete.append(command.group(2))
        elif command:
            check(command.group(2) in since_delete,
                  f"readme.txt line {number} deletes {command.group(2)} without a reg query of "
                  "it before")
            since_delete = []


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
    check_reg_query_before_delete(lines)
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
        if exe.exists() and readme.exists():
            check_labels(exe.read_bytes(), readme.read_bytes().decode("utf-8", "replace"),
                         (args.source / "LICENSE").read_text(encoding="utf-8"))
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
