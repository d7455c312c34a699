#!/usr/bin/env python3
"""Runs clang-tidy over every source file of a build, remembering what it found.

    scripts/lint.py BUILD_DIR [--jobs N] [--record FILE]

A file's findings depend only on its compile command, the contents of the file and of
every header it includes (as the build's own dependency records list them), the
.clang-tidy settings and clang-tidy itself. A file's key is a hash of all that, with the
source and build folders left out of the paths, so that another checkout of the same
sources on another machine of the same Debian release keys it alike. Each file's result
is kept in BUILD_DIR/lint-cache under its key, so that a file is checked again only when
one of them changed. The build must be up to date: the dependency records come from it.
Exits 1 when any file has findings, and prints them. A unity build compiles several
sources through one generated file that includes them: each of them is checked on its
own, with that file's compile command, keyed by everything the generated file includes.
Precompiled headers are left out of the commands, so that each file is checked as it
stands, with only what it includes itself.

A whole check takes about a quarter of an hour of processor time, so a fresh checkout need not
repeat what an earlier check passed: --record FILE (committed with the sources) lists the
key of every file found clean. A file whose key is listed there is not checked, and when
no file has findings the record is written anew with every file's key. Keys name
contents, not commits: a record stays good through a rebase or a squash, and a record
that is behind only makes the check look at more files.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import time

CLANG_TIDY = "clang-tidy-14"
# The folders whose files are linted (generated files in the build tree are not).
LINTED = re.compile(r"^(app|stages|world|enemies|bosses|final|platform|tools|tests)/")


def object_of(command):
    """The object file a compile command writes, as the build names it."""
    args = shlex.split(command)
    return args[args.index("-o") + 1]


UNITY_INCLUDE = re.compile(r'^#include "(.+)"$', re.MULTILINE)


def unity_sources(entry):
    """The sources a unity build's generated file includes, or None for any other file."""
    if "/Unity/unity_" not in entry["file"]:
        return None
    with open(entry["file"]) as f:
        return UNITY_INCLUDE.findall(f.read())


def without_precompiled_headers(args):
    """A compile command's arguments without the build's precompiled headers (GCC's form:
    -Winvalid-pch -include .../cmake_pch.hxx)."""
    kept = []
    for arg in args:
        if arg == "-Winvalid-pch":
            continue
        if arg.endswith("/cmake_pch.hxx") and kept and kept[-1] == "-include":
            kept.pop()
            continue
        kept.append(arg)
    return kept


def source_commands(commands):
    """The compile commands of the sources, without precompiled headers: each unity file
    is replaced by one entry for each of its sources, compiling that source instead."""
    expanded = []
    for entry in commands:
        args = without_precompiled_headers(shlex.split(entry["command"]))
        for source in unity_sources(entry) or [entry["file"]]:
            command = [source if arg == entry["file"] else arg for arg in args]
            expanded.append({"directory": entry["directory"], "command": shlex.join(command),
                             "file": source})
    return expanded


def header_dependencies(build_dir):
    """Every object's source and headers, from ninja's dependency records."""
    text = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], check=True,
                          capture_output=True, text=True).stdout
    deps, current = {}, None
    for line in text.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            current = line.split(":")[0]
            deps[current] = [] if "(VALID)" in line else None
        elif current is not None and deps[current] is not None:
            deps[current].append(line.strip())
    return deps


class ContentHashes:
    """The hash of each file's contents, each file read once. The files the build generates
    (a unity build's, say) name sources by their full paths: they are hashed as `portable`
    makes them."""

    def __init__(self, build_dir, portable):
        self.known = {}
        self.generated = build_dir + os.sep
        self.portable = portable

    def __call__(self, path):
        if path not in self.known:
            try:
                with open(path, "rb") as f:
                    data = f.read()
                if path.startswith(self.generated):
                    data = self.portable(data.decode(errors="surrogateescape")).encode(
                        errors="surrogateescape")
                self.known[path] = hashlib.sha256(data).hexdigest()
            except OSError:
                self.known[path] = "missing"
        return self.known[path]


def read_record(path):
    """The keys a record lists (nothing when there is no record)."""
    try:
        with open(path) as f:
            return {line.split()[0] for line in f if line.strip() and not line.startswith("#")}
    except OSError:
        return set()


def write_record(path, keys):
    """Writes the record of the files found clean, sorted by file, when it changed."""
    text = ("# The sources clang-tidy found clean, each by the key of everything its findings\n"
            "# depend on (scripts/lint.py). Commit it with the change it checked.\n" +
            "".join(f"{key} {source}\n" for source, key in sorted(keys)))
    try:
        with open(path) as f:
            if f.read() == text:
                return False
    except OSError:
        pass
    with open(path + ".tmp", "w") as f:
        f.write(text)
    os.replace(path + ".tmp", path)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--record", metavar="FILE")
    options = parser.parse_args()
    build_dir = os.path.abspath(options.build_dir)
    source_dir = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    cache_dir = os.path.join(build_dir, "lint-cache")
    os.makedirs(cache_dir, exist_ok=True)

    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        commands = source_commands(json.load(f))
    # clang-tidy reads the commands of the sources, not those of the unity files.
    commands_dir = os.path.join(build_dir, "lint-commands")
    os.makedirs(commands_dir, exist_ok=True)
    with open(os.path.join(commands_dir, "compile_commands.json"), "w") as f:
        json.dump(commands, f, indent=2)
    deps = header_dependencies(build_dir)

    def portable(text):
        """A path, command or generated file without this checkout's folders (the build
        folder may lie inside the source folder, so it goes first)."""
        return text.replace(build_dir, "<build>").replace(source_dir, "<source>")

    content = ContentHashes(build_dir, portable)
    version = subprocess.run([CLANG_TIDY, "--version"], check=True, capture_output=True,
                             text=True).stdout
    settings = content(os.path.join(source_dir, ".clang-tidy"))
    recorded = read_record(options.record) if options.record else set()

    work = []  # (source, key or None when it cannot be keyed)
    keys = []  # (source, key) of every keyed file
    for entry in commands:
        source = os.path.relpath(entry["file"], source_dir)
        if not LINTED.match(source):
            continue
        included = deps.get(object_of(entry["command"]))
        if not included:
            work.append((source, None))  # not built yet: nothing to key it by
            continue
        key = hashlib.sha256()
        for part in [version, settings, portable(entry["command"])]:
            key.update(part.encode() + b"\0")
        # In the order of the portable paths: the checkout's folder would sort the game's
        # headers before or after the system's.
        for path in sorted(set(included), key=portable):
            key.update(portable(path).encode() + b"\0" + content(path).encode() + b"\0")
        digest = key.hexdigest()[:32]
        keys.append((source, digest))
        if digest not in recorded:
            work.append((source, digest))

    def lint(item):
        source, key = item
        cached = os.path.join(cache_dir, key + ".json") if key else None
        if cached and os.path.exists(cached):
            with open(cached) as f:
                return source, json.load(f), True
        run = subprocess.run([CLANG_TIDY, "-p", commands_dir, "--quiet", source], cwd=source_dir,
                             capture_output=True, text=True)
        # clang-tidy's count of suppressed warnings is noise; the findings are the rest.
        noise = re.compile(r"^\d+ warnings? (generated|and \d+ errors? generated)\.$")
        output = "\n".join(l for l in (run.stdout + run.stderr).splitlines()
                           if not noise.match(l))
        result = {"status": run.returncode, "output": output}
        if cached:
            with open(cached + ".tmp", "w") as f:
                json.dump(result, f)
            os.replace(cached + ".tmp", cached)
        return source, result, False

    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        results = list(pool.map(lint, work))
    # Results no file maps to any more only take room.
    current = {key + ".json" for _, key in keys}
    for name in os.listdir(cache_dir):
        if name not in current:
            os.remove(os.path.join(cache_dir, name))

    failed = [(s, r) for s, r, _ in results if r["status"] != 0]
    for source, result in failed:
        print(f"--- {source}\n{result['output']}")
    reused = sum(1 for _, _, hit in results if hit)
    unkeyed = sum(1 for _, key in work if key is None)
    listed = len(keys) + unkeyed - len(work)
    print(f"lint: {len(keys) + unkeyed} files, {listed} as the record lists them, {reused} "
          f"unchanged since their last check here, {len(results) - reused} checked in "
          f"{time.monotonic() - started:.0f} s; {len(failed)} with findings")
    if options.record and not failed and not unkeyed and write_record(options.record, keys):
        print(f"lint: {options.record} lists every file anew")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
