#!/usr/bin/env python3
"""Runs every unit test executable of a build the way a developer starts one from a shell: with
their own HOME and no XDG folder variables, outside CTest. Fails when any of them wrote anything
into that home (preferences, combo list, backups, caches): a suite must keep to folders of its own.

Usage: check_test_isolation.py TEST_EXECUTABLE...
"""
import os
import pathlib
import subprocess
import sys
import tempfile

PRIVATE_VARIABLES = ("HOME", "VARNEL_TEST_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                     "XDG_STATE_HOME")


def shell_environment(home):
    env = {name: value for name, value in os.environ.items() if name not in PRIVATE_VARIABLES}
    env["HOME"] = str(home)
    env["QT_QPA_PLATFORM"] = "offscreen"
    return env


def run_suite(suite, env, work_folder):
    try:
        result = subprocess.run([str(suite)], env=env, cwd=work_folder, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, timeout=300, check=False)
        return "exit code %d" % result.returncode
    except subprocess.TimeoutExpired:
        return "timed out"


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    suites = [pathlib.Path(argument).resolve() for argument in sys.argv[1:]]
    failures = []
    for suite in suites:
        # A home of its own for each suite, so that what one leaves is not blamed on the next.
        with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as work_folder:
            outcome = run_suite(suite, shell_environment(home), work_folder)
            written = sorted(str(path.relative_to(home)) for path in pathlib.Path(home).rglob("*"))
        print("%s: %s, %d entries in the home" % (suite.name, outcome, len(written)))
        if written:
            failures.append("%s wrote into the home: %s" % (suite.name, ", ".join(written[:10])))
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
