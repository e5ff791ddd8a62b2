#!/usr/bin/env python3
"""Lays out a Windows program folder: the executables given, every DLL they need and the Qt plugins
they load, found by reading the imports of each file (objdump -p), recursively, against the folders
given with --search (the cross-built Qt's bin folder, the mingw runtime). DLLs found in none of them
are Windows' own and stay out. Nothing is kept in a hand-made list but the plugins, which no import
names.

Usage: deploy_windows.py --dest DIR --qt PREFIX [--search DIR]... [--objdump PROGRAM] EXE...
"""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys

# Plugins are loaded by name at run time: the platforms Varnel runs on (the Windows desktop, and the
# offscreen one of the tests), the native style, the icon reader and the TLS back end of the update check.
PLUGINS = [
    "platforms/qwindows.dll",
    "platforms/qoffscreen.dll",
    "styles/qwindowsvistastyle.dll",
    "imageformats/qico.dll",
    "tls/qschannelbackend.dll",
]
DLL_NAME = re.compile(r"^\s*DLL Name:\s*(\S+)", re.MULTILINE)


def imported_dlls(objdump, binary):
    result = subprocess.run([objdump, "-p", str(binary)], capture_output=True, text=True, check=True)
    return DLL_NAME.findall(result.stdout)


def find_dll(name, search_dirs):
    for folder in search_dirs:
        for candidate in folder.iterdir() if folder.is_dir() else []:
            if candidate.name.lower() == name.lower():
                return candidate
    return None


def copy_if_newer(source, target):
    target.parent.mkdir(parents=True, exist_ok=True)
    if not target.exists() or target.stat().st_mtime < source.stat().st_mtime:
        shutil.copy2(source, target)


def deploy(objdump, binaries, search_dirs, dest):
    """Copies the DLLs `binaries` need, and those they need, into `dest`; returns their names."""
    pending = list(binaries)
    deployed = set()
    while pending:
        binary = pending.pop()
        for name in imported_dlls(objdump, binary):
            if name.lower() in deployed:
                continue
            source = find_dll(name, search_dirs)
            if source is None:
                continue  # a DLL of Windows itself
            deployed.add(name.lower())
            copy_if_newer(source, dest / source.name)
            pending.append(source)
    return deployed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dest", required=True, type=pathlib.Path)
    parser.add_argument("--qt", required=True, type=pathlib.Path, help="prefix of the Qt built for Windows")
    parser.add_argument("--search", action="append", default=[], type=pathlib.Path)
    parser.add_argument("--objdump", default="x86_64-w64-mingw32-objdump")
    parser.add_argument("executables", nargs="+", type=pathlib.Path)
    args = parser.parse_args()

    search_dirs = [args.qt / "bin", *args.search]
    plugins = []
    for plugin in PLUGINS:
        source = args.qt / "plugins" / plugin
        if not source.exists():
            print(f"Missing Qt plugin {source}", file=sys.stderr)
            return 1
        target = args.dest / plugin
        copy_if_newer(source, target)
        plugins.append(target)
    for executable in args.executables:
        if executable.parent.resolve() != args.dest.resolve():
            copy_if_newer(executable, args.dest / executable.name)
    dlls = deploy(args.objdump, [*args.executables, *plugins], search_dirs, args.dest)
    print(f"Deployed {len(args.executables)} executables, {len(dlls)} DLLs and {len(plugins)} plugins "
          f"into {args.dest}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
