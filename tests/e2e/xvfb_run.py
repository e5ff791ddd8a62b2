#!/usr/bin/env python3
"""Runs one command on a private Xvfb display and stops everything it started.

The display number comes from Xvfb itself (-displayfd), so parallel runs never collide. The command
gets DISPLAY and QT_QPA_PLATFORM=xcb; it and everything it starts run in a process group of their
own that is killed when the command ends or its time is up. Exit code: the command's, or 124 on
timeout, or 125 when Xvfb could not start.
"""
import argparse
import os
import select
import signal
import subprocess
import sys
import time


def start_xvfb(timeout):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
         "+extension", "RECORD", "+extension", "XTEST", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + timeout
    while not number.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        ready, _, _ = select.select([read_end], [], [], max(0.0, remaining))
        if not ready:
            break
        chunk = os.read(read_end, 64)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        stop_group(xvfb)
        return None, None
    return xvfb, ":" + number.decode().strip()


def stop_group(process, grace=3.0):
    if process.poll() is not None:
        kill_group(process.pid, signal.SIGKILL)  # leftovers of an ended leader
        return
    kill_group(process.pid, signal.SIGTERM)
    try:
        process.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        kill_group(process.pid, signal.SIGKILL)
        process.wait()


def kill_group(pgid, sig):
    try:
        os.killpg(pgid, sig)
    except ProcessLookupError:
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--timeout", type=float, default=240.0, help="seconds the command may run")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no command given")

    xvfb, display = start_xvfb(timeout=20)
    if not xvfb:
        print("xvfb_run: Xvfb did not start", file=sys.stderr)
        return 125
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("XDG_SESSION_TYPE", None)
    child = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, start_new_session=True)
    try:
        code = child.wait(timeout=args.timeout)
    except subprocess.TimeoutExpired:
        print(f"xvfb_run: {command[0]} did not finish within {args.timeout:.0f} s", file=sys.stderr)
        code = 124
    finally:
        stop_group(child)
        stop_group(xvfb)
    return code


if __name__ == "__main__":
    sys.exit(main())
