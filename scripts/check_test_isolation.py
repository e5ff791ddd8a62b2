#!/usr/bin/env python3
"""Runs every unit test executable of a build the way a developer starts one from a shell: with
their own HOME and no XDG folder variables, outside CTest. Fails when any of them wrote anything
into that home (preferences, combo list, backups, caches): a suite must keep to folders of its own.

With --temp-too, each also gets a private temporary folder (TMPDIR), which must be empty when it
ends (for programs such as the benchmarks, which keep their files in temporary folders).

Usage: check_test_isolation.py [--temp-too] EXECUTABLE...

Under CTest every unit suite runs once, already the way a shell starts it, each with a home of its
own below one folder: --prepare empties those homes before the first suite, --check fails when any
suite left something in its home.

Usage: check_test_isolation.py --homes FOLDER (--prepare | --check) NAME...
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

PRIVATE_VARIABLES = ("HOME", "VARNEL_TEST_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                     "XDG_STATE_HOME")


def shell_environment(home, temp):
    env = {name: value for name, value in os.environ.items() if name not in PRIVATE_VARIABLES}
    env["HOME"] = str(home)
    if temp:
        env["TMPDIR"] = str(temp)
    env["QT_QPA_PLATFORM"] = "offscreen"
    return env


def left_in(folder):
    return sorted(str(path) for path in pathlib.Path(folder).rglob("*"))


def run_suite(suite, env, work_folder):
    try:
        result = subprocess.run([str(suite)], env=env, cwd=work_folder, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, timeout=300, check=False)
        return "exit code %d" % result.returncode
    except subprocess.TimeoutExpired:
        return "timed out"


def prepare_homes(root, names):
    for name in names:
        home = pathlib.Path(root) / name
        shutil.rmtree(home, ignore_errors=True)
        home.mkdir(parents=True)
    print("%d empty homes in %s" % (len(names), root))
    return 0


def check_homes(root, names):
    failures = []
    for name in names:
        home = pathlib.Path(root) / name
        if not home.is_dir():
            failures.append("%s: its home %s is gone" % (name, home))
            continue
        written = left_in(home)
        if written:
            failures.append("%s left files behind: %s" % (name, ", ".join(written[:10])))
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("%d homes left untouched" % len(names))
    return 1 if failures else 0


def main():
    arguments = sys.argv[1:]
    if arguments[:1] == ["--homes"] and len(arguments) >= 3:
        root, mode, names = arguments[1], arguments[2], arguments[3:]
        if mode == "--prepare":
            return prepare_homes(root, names)
        if mode == "--check":
            return check_homes(root, names)
        print(__doc__)
        return 2
    temp_too = "--temp-too" in arguments
    suites = [pathlib.Path(argument).resolve() for argument in arguments if argument != "--temp-too"]
    if not suites:
        print(__doc__)
        return 2
    failures = []
    for suite in suites:
        # Folders of its own for each suite, so that what one leaves is not blamed on the next.
        with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as work_folder, \
                tempfile.TemporaryDirectory() as temp:
            outcome = run_suite(suite, shell_environment(home, temp if temp_too else None), work_folder)
            written = left_in(home) + (left_in(temp) if temp_too else [])
        print("%s: %s, %d entries left behind" % (suite.name, outcome, len(written)))
        if written:
            failures.append("%s left files behind: %s" % (suite.name, ", ".join(written[:10])))
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
