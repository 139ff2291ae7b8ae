#!/usr/bin/env python3
"""The time of the commit being built, which dates everything in the download.

SOURCE_DATE_EPOCH when it is set: scripts/release sets it, since the tree it builds is a
`git archive` export and has no history. Otherwise the last commit's time from git, but only
when the source folder is itself the top of a git checkout: an export unpacked inside some
other repository must not take that repository's time. Without either, it fails and says so.

Usage: commit_time.py --source DIR [--write FILE]
Prints the time in seconds since 1970 UTC. With --write it also keeps the time in FILE,
rewriting the file only when the time changed, so that the zip is packed again exactly when
its dates would change.
"""

import argparse
import os
import pathlib
import re
import subprocess


def git(source: pathlib.Path, *args: str) -> str:
    done = subprocess.run(["git", "-C", str(source), *args], capture_output=True, text=True)
    return done.stdout.strip() if done.returncode == 0 else ""


def commit_time(source: pathlib.Path) -> int:
    given = os.environ.get("SOURCE_DATE_EPOCH")
    if given is not None:
        if not re.fullmatch(r"[0-9]+", given):
            raise SystemExit(f"SOURCE_DATE_EPOCH is not a number of seconds: {given!r}")
        return int(given)
    top = git(source, "rev-parse", "--show-toplevel")
    if not top or pathlib.Path(top).resolve() != source.resolve():
        raise SystemExit(f"{source} is not a git checkout and SOURCE_DATE_EPOCH is not set: "
                         "the time of the commit being built is unknown")
    last = git(source, "log", "-1", "--format=%ct")
    if not last:
        raise SystemExit(f"{source} has no commit yet: the time of the download is unknown")
    return int(last)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", type=pathlib.Path, required=True)
    parser.add_argument("--write", type=pathlib.Path)
    args = parser.parse_args()
    text = f"{commit_time(args.source)}\n"
    if args.write and (not args.write.exists() or args.write.read_text() != text):
        args.write.write_text(text)
    print(text, end="")


if __name__ == "__main__":
    main()
