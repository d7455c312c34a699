#!/usr/bin/env python3
"""Runs clang-tidy over every source file of a build, remembering what it found.

    scripts/lint.py BUILD_DIR [--jobs N] [--since-clean FILE] [--record-clean FILE]

A file's findings depend only on its compile command, the contents of the file and of
every header it includes (as the build's own dependency records list them), the
.clang-tidy settings and clang-tidy itself. Each file's result is kept in
BUILD_DIR/lint-cache under a hash of all that, so that a file is checked again only when
one of them changed. The build must be up to date: the dependency records come from it.
Exits 1 when any file has findings, and prints them. A unity build compiles several
sources through one generated file that includes them: each of them is checked on its
own, with that file's compile command, keyed by everything the generated file includes.
Precompiled headers are left out of the commands, so that each file is checked as it
stands, with only what it includes itself.

A whole check takes over half an hour of processor time, so a fresh checkout need not
repeat what a commit of main already passed: --since-clean FILE names that commit (FILE
holds it and the clang-tidy that checked it), and a file is then checked only when it, or
one of the project's headers it includes, differs from that commit (all of them when the
settings, the build files or clang-tidy differ). --record-clean FILE writes HEAD there
after a whole check found nothing and the sources are as HEAD has them.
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
    """The hash of each file's contents, each file read once."""

    def __init__(self):
        self.known = {}

    def __call__(self, path):
        if path not in self.known:
            try:
                with open(path, "rb") as f:
                    self.known[path] = hashlib.sha256(f.read()).hexdigest()
            except OSError:
                self.known[path] = "missing"
        return self.known[path]


def git(source_dir, *args):
    return subprocess.run(["git", "-C", source_dir, *args], capture_output=True, text=True)


# A change to these reaches every file's findings.
EVERYTHING = re.compile(r"^(\.clang-tidy|CMakePresets\.json|cmake/.*|(.*/)?CMakeLists\.txt)$")


def changed_since_clean(source_dir, record, version):
    """The files that differ from the recorded clean commit, or None when every file must
    be checked (no record, another clang-tidy, a commit that is not an ancestor)."""
    try:
        with open(record) as f:
            fields = dict(l.rstrip("\n").split(" ", 1) for l in f if " " in l and l[0] != "#")
    except OSError:
        return None
    commit = fields.get("commit", "")
    if fields.get("clang-tidy") != version.splitlines()[0].strip() or not commit:
        return None
    if git(source_dir, "merge-base", "--is-ancestor", commit, "HEAD").returncode != 0:
        return None
    diff = git(source_dir, "diff", "--name-only", commit, "--")
    untracked = git(source_dir, "ls-files", "--others", "--exclude-standard")
    if diff.returncode != 0 or untracked.returncode != 0:
        return None
    changed = set(diff.stdout.split()) | set(untracked.stdout.split())
    return None if any(EVERYTHING.match(path) for path in changed) else changed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--since-clean", metavar="FILE")
    parser.add_argument("--record-clean", metavar="FILE")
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
    content = ContentHashes()
    version = subprocess.run([CLANG_TIDY, "--version"], check=True, capture_output=True,
                             text=True).stdout
    settings = content(os.path.join(source_dir, ".clang-tidy"))
    changed = None
    if options.since_clean:
        changed = changed_since_clean(source_dir, options.since_clean, version)

    def project_file(path):
        return os.path.relpath(path, source_dir)

    work = []  # (source, cache file or None when it cannot be cached)
    passed = 0  # files as the clean commit had them
    for entry in commands:
        source = os.path.relpath(entry["file"], source_dir)
        if not LINTED.match(source):
            continue
        included = deps.get(object_of(entry["command"]))
        if not included:
            work.append((source, None))  # not built yet: nothing to key it by
            continue
        if changed is not None and not any(project_file(p) in changed for p in included):
            passed += 1
            continue
        key = hashlib.sha256()
        for part in [version, settings, entry["command"]]:
            key.update(part.encode() + b"\0")
        for path in sorted(set(included)):
            key.update(path.encode() + b"\0" + content(path).encode() + b"\0")
        work.append((source, os.path.join(cache_dir, key.hexdigest() + ".json")))

    def lint(item):
        source, cached = item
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
    # Results no file maps to any more only take room (known only when every file was keyed).
    if passed == 0:
        kept = {os.path.basename(c) for _, c in work if c}
        for name in os.listdir(cache_dir):
            if name not in kept:
                os.remove(os.path.join(cache_dir, name))

    failed = [(s, r) for s, r, _ in results if r["status"] != 0]
    for source, result in failed:
        print(f"--- {source}\n{result['output']}")
    reused = sum(1 for _, _, hit in results if hit)
    print(f"lint: {len(results) + passed} files, {passed} as in the last clean commit, "
          f"{reused} unchanged since their last check, {len(results) - reused} checked in "
          f"{time.monotonic() - started:.0f} s; {len(failed)} with findings")
    if options.record_clean and not failed and changed is None and passed == 0:
        status = git(source_dir, "status", "--porcelain", "--untracked-files=no")
        record = os.path.relpath(os.path.abspath(options.record_clean), source_dir)
        if status.returncode == 0 and all(l[3:] == record for l in status.stdout.splitlines()):
            head = git(source_dir, "rev-parse", "HEAD").stdout.strip()
            with open(options.record_clean, "w") as f:
                f.write("# The last commit whose sources clang-tidy found clean (make lint-record)\n"
                        f"commit {head}\nclang-tidy {version.splitlines()[0].strip()}\n")
            print(f"lint: {head} recorded as clean in {record}")
        else:
            print("lint: nothing recorded, the sources differ from HEAD")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
