#!/usr/bin/env python3
"""Installs the build into a temporary prefix and fails unless the tree is what a desktop expects:
the program with its emoji data, translations and user guide, the command, a launcher that
desktop-file-validate accepts, and the icon in the hicolor theme.

Usage: check_install.py <build folder>
"""
import os
import shutil
import subprocess
import sys
import tempfile

EXPECTED = [
    "lib/varnel/varnel",
    "lib/varnel/emojis/emojis.json",
    "lib/varnel/Translations/de_DE/varnel_de_DE.qm",
    "lib/varnel/Translations/de_DE/tolvu_de_DE.qm",
    "lib/varnel/Translations/de_DE/qtbase_de_DE.qm",
    "lib/varnel/docs/user-guide.md",
    "lib/varnel/docs/wayland.md",
    "bin/varnel",
    "share/applications/varnel.desktop",
    "share/icons/hicolor/48x48/apps/varnel.png",
    "share/icons/hicolor/256x256/apps/varnel.png",
    "share/icons/hicolor/scalable/apps/varnel.svg",
]


def main(build):
    problems = []
    with tempfile.TemporaryDirectory() as prefix:
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
        for path in EXPECTED:
            if not os.path.isfile(os.path.join(prefix, path)):
                problems.append("missing " + path)
        command = os.path.join(prefix, "bin/varnel")
        if os.path.realpath(command) != os.path.realpath(os.path.join(prefix, "lib/varnel/varnel")):
            problems.append("bin/varnel does not lead to the program")
        launcher = os.path.join(prefix, "share/applications/varnel.desktop")
        validator = shutil.which("desktop-file-validate")
        if validator is None:
            problems.append("desktop-file-validate is not installed (package desktop-file-utils)")
        elif os.path.isfile(launcher):
            result = subprocess.run([validator, launcher], capture_output=True, text=True)
            if result.returncode != 0 or result.stdout.strip():
                problems.append("launcher: " + (result.stdout + result.stderr).strip())
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
