#!/usr/bin/env python3
"""Checks that the code's includes keep to the layers of the repository.

The folders are named bottom first. Production code of a folder may include its own folder and
the folders before it in the order, never one after it, and never test-only code (`testing/`).
Qt headers may be included only below the folders that wrap Qt. Tests, fixtures, fakes,
fuzzers and benchmarks may include upwards: they put a piece in its real surroundings.

Exits 1 and prints one line per wrong include; 0 when every include keeps to the order.
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".cpp", ".cpp.in", ".h.in")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
QT_HEADER = re.compile(r"^(Q[A-Za-z]|qt)")
# A file is test code when one of its folders or a word of its name says so.
TEST_FOLDERS = {"testing", "testdata", "fake"}
TEST_WORDS = re.compile(r"(^|_)(test|tests|testing|fixture|fake|benchmark|fuzzer)(_|\.|$)")


def is_test_code(relative_path):
    parts = relative_path.split("/")
    if any(part in TEST_FOLDERS for part in parts[:-1]):
        return True
    return TEST_WORDS.search(parts[-1]) is not None


def source_files(root, folder):
    for directory, subdirectories, files in os.walk(os.path.join(root, folder)):
        subdirectories.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def under(path, prefixes):
    """True when `path` is one of `prefixes`, below one, or one with a suffix (".h", ".cpp")."""
    return any(path == p or path.startswith((p + "/", p + ".")) for p in prefixes)


def violations(root, order, test_only, qt_folders, test_code=()):
    """Yields (file, line, include, reason) for every include against the layers."""
    rank = {folder: index for index, folder in enumerate(order)}
    for folder in order:
        for path in source_files(root, folder):
            if is_test_code(path) or under(path, test_code):
                continue
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
                text = source.read()
            for match in INCLUDE.finditer(text):
                bracket, included = match.group(1), match.group(2)
                line = text.count("\n", 0, match.start()) + 1
                if bracket == "<":
                    if QT_HEADER.match(included) and not under(path, qt_folders):
                        yield path, line, f"<{included}>", "Qt outside " + ", ".join(qt_folders)
                    continue
                top = included.split("/")[0]
                if top in test_only and folder not in test_only:
                    reason = f"production code includes the test-only {top}/"
                    yield path, line, f'"{included}"', reason
                elif top in rank and rank[top] > rank[folder]:
                    yield path, line, f'"{included}"', f"{folder}/ is below {top}/"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the repository")
    parser.add_argument("--order", required=True, nargs="+", help="top folders, bottom first")
    parser.add_argument("--test-only", nargs="*", default=[], help="folders only tests include")
    parser.add_argument("--qt", nargs="*", default=[], help="the folders that may include Qt")
    parser.add_argument("--test-code", nargs="*", default=[],
                        help="files (without suffix) or folders of test code that their names "
                             "do not show")
    args = parser.parse_args(argv)
    missing = [f for f in args.order if not os.path.isdir(os.path.join(args.root, f))]
    if missing:
        print("no such folder: " + " ".join(missing))
        return 2
    found = list(violations(args.root, args.order, set(args.test_only), args.qt, args.test_code))
    for path, line, included, reason in found:
        print(f"{path}:{line}: #include {included}: {reason}")
    if found:
        print(f"{len(found)} include(s) against the layers (bottom first: {' '.join(args.order)})")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
