#!/usr/bin/env python3
"""The smallest keystroke delay that loses nothing on X11 (prints figures, asserts nothing).

Run on a display of its own, after building (the Qt window is build/tests/e2e/varnel_qt_text_window):
    tests/e2e/xvfb_run.py --timeout 900 -- benchmarks/x11_keystroke_delay_bench.py --varnel build/varnel

Varnel types a snippet of 2,000 mixed characters (letters, digits, punctuation, spaces, line breaks,
accented letters, symbols, CJK and an emoji; no "#", so that no variable marker appears) key by key into an xterm, a GTK and a Qt text window,
with DelayBetweenKeystrokes 0, 1 and 12 ms; each run is done three times. A run counts as lossless
when the window ends with exactly the snippet. Chromium is used as well when it is installed.
"""
import argparse
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import varnel_e2e as e2e  # noqa: E402

KEYWORD = "zdl"
LENGTH = 2000
DELAYS = (0, 1, 12)
RUNS = 3


def one_run(target, snippet):
    """(lossless, seconds until the text stopped changing)."""
    target.clear()
    target.focus()
    e2e.type_text(KEYWORD, delay_ms=30)
    started = time.monotonic()
    e2e.wait_for(lambda: (target.text() or "").endswith("Z"), 120, step=0.01)
    last, stable_since = None, time.monotonic()
    while time.monotonic() - stable_since < 1.0:
        text = target.text()
        if text != last:
            last, stable_since = text, time.monotonic()
        time.sleep(0.05)
    if last != snippet:
        print("  lossy:", e2e.difference(snippet, last), file=sys.stderr, flush=True)
    return last == snippet, stable_since - started


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--varnel", required=True)
    parser.add_argument("--qt-window", default=os.path.join("build", "tests", "e2e", "varnel_qt_text_window"))
    parser.add_argument("--delays", default=",".join(str(delay) for delay in DELAYS))
    parser.add_argument("--runs", type=int, default=RUNS)
    args = parser.parse_args()
    snippet = e2e.mixed_text(7, LENGTH)
    e2e.COMBOS[KEYWORD] = snippet
    root = tempfile.mkdtemp(prefix="varnel-delay-bench-")
    started = []
    try:
        targets = {"xterm": e2e.Terminal(root), "GTK": e2e.GtkWindow(root)}
        if os.path.exists(args.qt_window):
            targets["Qt"] = e2e.QtWindow(os.path.abspath(args.qt_window), root)
        else:
            print(f"no Qt window at {args.qt_window}: Qt skipped")
        if not shutil.which("chromium"):
            print("Chromium is not installed: skipped")
        started += targets.values()
        print(f"{LENGTH} mixed characters typed by Varnel, {args.runs} runs each:")
        print("| delay ms | " + " | ".join(targets) + " |")
        print("|---" * (len(targets) + 1) + "|")
        for delay in (int(value) for value in args.delays.split(",")):
            varnel = e2e.Varnel(args.varnel, root, {"UseAutomaticSubstitution": "true", "PlaySoundOnCombo": "false",
                                                    "AutoStartAtLogin": "false", "AutoBackup": "false",
                                                    "DelayBetweenKeystrokes": str(delay)}, typed_into=("*",))
            cells = []
            for target in targets.values():
                runs = [one_run(target, snippet) for _ in range(args.runs)]
                lossless = sum(1 for ok, _ in runs if ok)
                seconds = sorted(elapsed for _, elapsed in runs)[len(runs) // 2]
                cells.append(f"{lossless}/{len(runs)} lossless, {seconds:.2f} s")
            varnel.stop()
            print(f"| {delay} | " + " | ".join(cells) + " |", flush=True)
    finally:
        for process in reversed(started):
            process.stop()
        shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
