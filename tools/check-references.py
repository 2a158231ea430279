#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that every file, folder and page anchor that the docs and the code
name exists.

   tools/check-references.py [SOURCE_DIR]

Reads the files git tracks. A name is a path beginning with one of the
project's top folders (`play/rules/board.cpp`, `app/startup/process/display` for the
piece display.h and its sources, `app/startup/*.cpp`), a link of a Markdown
page, or a page with an anchor (`docs/testing.md#the-suite`). Paths that only
exist at run time or in a build tree are not names of the source tree: they
stand behind other folders (`build/`, `../`) or go on with a drive (`C:`).
Prints each name that is not there, with its file and line, and exits 1 if
there was one.
"""
import glob
import os
import re
import subprocess
import sys

TOP_FOLDERS = r"app|resources|play|media|tutorial|tests|bench|tools|docs|cmake|packaging|\.ci"
# A path of the tree: no blank in it, ends in a name, a folder's slash or a glob.
TREE_PATH = re.compile(
    r"(?<![\w./\-$}])((?:%s)/[\w.*/\-\u4e00-\u9fff]*[\w*/])(?![\w:(])(#[\w\-]+)?" % TOP_FOLDERS)
MARKDOWN_LINK = re.compile(r"\]\(([^)\s]+)\)")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$")
CHECKED = re.compile(r"(\.(cpp|h|in|sh|cmake|py|md|txt|ui|qrc)|CMakeLists\.txt|/run)$")


def tracked_files(root):
    listing = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, check=True)
    return list(dict.fromkeys(name for name in listing.stdout.decode().split("\0") if name))


def slug(heading):
    """The anchor that a Markdown page gives a heading, as GitHub makes it."""
    text = re.sub(r"[`*_]|\[([^\]]*)\]\([^)]*\)", r"\1", heading).strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path, cache={}):
    if path not in cache:
        found, seen, fenced = set(), {}, False
        with open(path, encoding="utf-8") as page:
            for line in page:
                if line.startswith("```"):
                    fenced = not fenced
                match = None if fenced else HEADING.match(line)
                if match:
                    base = slug(match.group(1))
                    count = seen.get(base, 0)
                    seen[base] = count + 1
                    found.add(base if count == 0 else f"{base}-{count}")
        cache[path] = found
    return cache[path]


def exists(path):
    """A file, a folder, a glob, or a piece named without its ending."""
    return os.path.exists(path) or glob.glob(path) or glob.glob(path + ".*") or glob.glob(path + "_*.*")


def problem(target, anchor, base):
    """What is wrong with the name target#anchor, read from folder base."""
    path = os.path.normpath(os.path.join(base, target)) if target else None
    if path and not exists(path):
        return "no such file or folder"
    if anchor:
        page = path if path else None
        if page is None or not page.endswith(".md"):
            return None
        if anchor not in anchors(page):
            return f"no heading with the anchor #{anchor} in {page}"
    return None


def names(name, text):
    """Yields (line number, target, anchor, base folder) of each name in a file."""
    folder = os.path.dirname(name)
    for number, line in enumerate(text.splitlines(), 1):
        for match in TREE_PATH.finditer(line):
            yield number, match.group(1), (match.group(2) or "")[1:], "."
        if name.endswith(".md"):
            for match in MARKDOWN_LINK.finditer(line):
                link = match.group(1)
                if re.match(r"[a-z]+:", link):
                    continue
                target, _, anchor = link.partition("#")
                yield number, target, anchor, folder if target else None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    os.chdir(root)
    missing = 0
    for name in tracked_files("."):
        if not CHECKED.search(name):
            continue
        with open(name, encoding="utf-8") as source:
            text = source.read()
        for number, target, anchor, base in names(name, text):
            if base is None:
                target, base = name, "."
            why = problem(target, anchor, base)
            if why:
                print(f"{name}:{number}: {target}{'#' + anchor if anchor else ''}: {why}")
                missing += 1
    if missing:
        print(f"{missing} names of files, folders or anchors that are not there")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
