#!/usr/bin/env python3
"""Compiles every source of the platform layer that the Windows build uses (platform/*.cpp and
platform/win/*.cpp) with the mingw-w64 cross-compiler in syntax-only mode, against the Qt headers of
this machine, with warnings as errors. Nothing runs and nothing links: it only proves that the
Windows code is valid C++ against the real Windows and Qt declarations.

Usage: check_win32_compile.py --compiler g++ [--include DIR]... [--jobs N] [FILE]...
"""
import argparse
import concurrent.futures
import pathlib
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FLAGS = [
    "-std=c++17", "-fsyntax-only", "-Wall", "-Wextra", "-Wpedantic", "-Wno-missing-field-initializers",
    "-Werror", "-DUNICODE", "-D_UNICODE", "-DNOMINMAX", "-DWIN32_LEAN_AND_MEAN", "-D_WIN32_WINNT=0x0A00",
    "-DWINVER=0x0A00", "-DVARNEL_HAVE_WIN_PLATFORM", "-DQT_NO_DEBUG",
]
HOST_SYSTEM_INCLUDES = {"/usr/include", "/usr/local/include"}


def default_sources():
    platform = ROOT / "platform"
    return sorted(platform.glob("*.cpp")) + sorted((platform / "win").glob("*.cpp"))


def cross_includes(includes):
    """The Qt folders among `includes`, once each: the host's own system folders and Qt's
    platform definitions for the host would shadow the cross-compiler's."""
    kept = []
    for include in includes:
        path = include.rstrip("/")
        if path and path not in HOST_SYSTEM_INCLUDES and "/mkspecs/" not in path + "/" and path not in kept:
            kept.append(path)
    return kept


def compile_one(compiler, includes, source):
    command = [compiler, *FLAGS, f"-I{ROOT}"]
    for include in includes:
        command += ["-isystem", include]
    command.append(str(source))
    result = subprocess.run(command, capture_output=True, text=True)
    return source, result.returncode, result.stdout + result.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--include", action="append", default=[])
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("sources", nargs="*", type=pathlib.Path)
    args = parser.parse_args()
    compiler = shutil.which(args.compiler)
    if not compiler:
        print(f"The cross-compiler {args.compiler} is missing: run scripts/setup.sh "
              "(Debian package g++-mingw-w64-x86-64-posix).", file=sys.stderr)
        return 1
    sources = args.sources or default_sources()
    includes = cross_includes(args.include)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for source, code, output in pool.map(lambda s: compile_one(compiler, includes, s), sources):
            name = source.relative_to(ROOT) if source.is_absolute() else source
            print(f"{'ok  ' if code == 0 else 'FAIL'} {name}")
            if code != 0:
                failed += 1
                print(output, end="")
    print(f"{len(sources) - failed} of {len(sources)} sources compile for Windows")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
