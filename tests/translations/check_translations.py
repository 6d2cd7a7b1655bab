#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when a translators' file lacks a text of the sources or a finished translation of it.

Each .ts file is copied to a temporary folder and brought up to date there with lupdate, as the
target perchly_translations_update would do in the tree. Then, for every file:
- it holds exactly the texts the sources mark (none missing, none left over),
- every text has a finished, non-empty translation,
- a translation keeps the placeholders (%1 ...) and the line breaks of its source,
- the file's language is the one in its name.
"""

import argparse
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

PLACEHOLDER = re.compile(r"%[1-9]")


def messages(path):
    root = ET.parse(path).getroot()
    out = {}
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            out[(name, source)] = message.find("translation")
    return root.get("language"), out


def problems_of(original, updated):
    found = []
    language, before = messages(original)
    _, after = messages(updated)
    expected = re.fullmatch(r"perchly_(\w+)\.ts", Path(original).name)
    if expected is None or language != expected.group(1):
        found.append(f"language {language!r} does not match the file name")
    for key in sorted(set(after) - set(before)):
        found.append(f"missing: [{key[0]}] {key[1]!r}")
    for key in sorted(set(before) - set(after)):
        found.append(f"no longer in the sources: [{key[0]}] {key[1]!r}")
    for (context, source), translation in sorted(after.items()):
        where = f"[{context}] {source!r}"
        if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete"):
            found.append(f"not translated: {where}")
            continue
        text = translation.text or ""
        if not text.strip():
            found.append(f"empty translation: {where}")
            continue
        if sorted(PLACEHOLDER.findall(text)) != sorted(PLACEHOLDER.findall(source)):
            found.append(f"placeholders differ: {where} -> {text!r}")
        if text.count("\n") != source.count("\n"):
            found.append(f"line breaks differ: {where} -> {text!r}")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--lupdate-args", required=True, help="lupdate's arguments, ;-separated (CMake list)")
    parser.add_argument("ts", nargs="+")
    args = parser.parse_args()
    lupdate_args = [a for a in args.lupdate_args.split(";") if a]
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        copies = []
        for ts in args.ts:
            copy = Path(tmp) / Path(ts).name
            shutil.copyfile(ts, copy)
            copies.append(copy)
        command = [args.lupdate, *lupdate_args, "-ts", *map(str, copies)]
        run = subprocess.run(command, capture_output=True, text=True)
        if run.returncode != 0:
            print("lupdate failed:", shlex.join(command), run.stdout, run.stderr, sep="\n")
            return 1
        for ts, copy in zip(args.ts, copies):
            found = problems_of(ts, copy)
            if found:
                failed = True
                print(f"{ts}:")
                for line in found:
                    print(f"  {line}")
            else:
                print(f"{ts}: complete ({len(messages(copy)[1])} texts)")
    if failed:
        print("Bring the files up to date with `cmake --build build --target perchly_translations_update`,"
              " then translate what is marked unfinished.")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
