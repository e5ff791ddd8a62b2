#!/usr/bin/env python3
"""Expansion latency and idle cost of Varnel on X11 (prints figures, asserts nothing).

Run on a display of its own:
    tests/e2e/xvfb_run.py --timeout 600 -- benchmarks/x11_expansion_bench.py --varnel build/varnel

Measures, over 20 expansions each, the time from the keyword's last keystroke reaching the target
to the snippet being complete there: pasted into a GTK text window, and typed key by key into an
xterm listed as a sensitive application. Then, over many expansions of a multi-line snippet into the
GTK window, the time from the snippet being complete to the user's clipboard being back, by blocks
of expansions, so that a drift shows. Then Varnel's resident memory and CPU time while the user
types 500 characters that match no combo.
"""
import argparse
import os
import random
import shutil
import statistics
import string
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import varnel_e2e as e2e  # noqa: E402

SNIPPET = "Hello World"
KEYWORD = "zhw"
ROUNDS = 20
MULTILINE_KEYWORD = "zml"
MULTILINE_SNIPPET = "Dear Sir or Madam,\n\nthank you for your letter.\nWe will answer soon.\n\nKind regards"
RESTORE_BLOCK = 25
USER_CLIPBOARD = "user clipboard".encode()


def watch_expansion(target, typed, expected, timeout=10.0):
    """Seconds from the last typed character reaching the target to the expected text, or None when
    the expected text did not come.

    The last key and the expansion's first Backspace can reach the target between two looks at its
    text, so that the typed keyword is never seen whole. The expansion counts all the same; its time
    then starts at the last look that saw the keyword without its last character, or when xdotool
    was seen to have sent the key, whichever came first: at most one look early."""
    target.clear()
    target.focus()
    e2e.type_text(typed[:-1])
    # The last key is typed in the background, so that its arrival is watched, not waited for.
    last_key = subprocess.Popen(["xdotool", "type", typed[-1]])
    keyword_seen = None
    before_last_key = time.monotonic()
    key_sent = None
    deadline = before_last_key + timeout
    while time.monotonic() < deadline:
        text = target.text()
        now = time.monotonic()
        if key_sent is None and last_key.poll() is not None:
            key_sent = now
        if keyword_seen is None and text.endswith(typed):
            keyword_seen = now
        if text == expected:
            last_key.wait()
            if keyword_seen is None:
                keyword_seen = min(before_last_key, key_sent if key_sent is not None else now)
            return now - keyword_seen
        if keyword_seen is None and text == typed[:-1]:
            before_last_key = now
        time.sleep(0.001)
    last_key.wait()
    return None


def watch_restore(target):
    """Seconds from the multi-line snippet being complete in the target to the user's clipboard
    being back, or None."""
    target.clear()
    target.focus()
    e2e.type_text(MULTILINE_KEYWORD, delay_ms=10)
    if not e2e.wait_for(lambda: target.text() == MULTILINE_SNIPPET, 10, step=0.002):
        return None
    complete = time.monotonic()
    if not e2e.wait_for(lambda: e2e.clipboard_get() == USER_CLIPBOARD, 10, step=0.01):
        return None
    return time.monotonic() - complete


def report_restore(varnel, gtk, rounds):
    e2e.clipboard_set(USER_CLIPBOARD)
    e2e.wait_for(lambda: e2e.clipboard_get() == USER_CLIPBOARD, 4)
    rss_before, _ = process_figures(varnel.process.pid)
    samples = [watch_restore(gtk) for _ in range(rounds)]
    rss_after, _ = process_figures(varnel.process.pid)
    print(f"clipboard back after a multi-line paste (GTK window), {rounds} expansions by blocks of {RESTORE_BLOCK}:")
    for first in range(0, rounds, RESTORE_BLOCK):
        report(f"  expansions {first + 1}-{min(first + RESTORE_BLOCK, rounds)}", samples[first:first + RESTORE_BLOCK])
    print(f"  RSS {rss_before / 1024:.1f} MiB before, {rss_after / 1024:.1f} MiB after")


def report(label, samples):
    valid = [s * 1000 for s in samples if s is not None]
    if not valid:
        print(f"{label}: no expansion completed")
        return
    print(f"{label}: {len(valid)}/{len(samples)} expansions, median {statistics.median(valid):.0f} ms, "
          f"min {min(valid):.0f} ms, max {max(valid):.0f} ms")


def process_figures(pid):
    with open(f"/proc/{pid}/status") as file:
        rss_kb = next(int(line.split()[1]) for line in file if line.startswith("VmRSS:"))
    with open(f"/proc/{pid}/stat") as file:
        fields = file.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime + stime
    return rss_kb, ticks / os.sysconf("SC_CLK_TCK")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--varnel", required=True)
    parser.add_argument("--restore-rounds", type=int, default=100)
    parser.add_argument("--only-restore", action="store_true")
    args = parser.parse_args()
    e2e.COMBOS[MULTILINE_KEYWORD] = MULTILINE_SNIPPET
    root = tempfile.mkdtemp(prefix="varnel-bench-")
    started = []
    try:
        gtk, term = e2e.GtkWindow(root), e2e.Terminal(root)
        started += [gtk, term]
        varnel = e2e.Varnel(args.varnel, root, {"UseAutomaticSubstitution": "true", "PlaySoundOnCombo": "false",
                                                "AutoStartAtLogin": "false", "DelayBetweenKeystrokes": "10"})
        started.append(varnel)
        report_restore(varnel, gtk, args.restore_rounds)
        if args.only_restore:
            return 0
        report("paste mode (GTK window)", [watch_expansion(gtk, KEYWORD, SNIPPET) for _ in range(ROUNDS)])
        report("typed mode (xterm)", [watch_expansion(term, KEYWORD, SNIPPET) for _ in range(ROUNDS)])

        gtk.clear()
        gtk.focus()
        rss_before, cpu_before = process_figures(varnel.process.pid)
        letters = "".join(random.choice(string.ascii_lowercase[:20] + " ") for _ in range(500))
        start = time.monotonic()
        e2e.type_text(letters, delay_ms=10)
        elapsed = time.monotonic() - start
        rss_after, cpu_after = process_figures(varnel.process.pid)
        print(f"500 unrelated characters in {elapsed:.1f} s: Varnel CPU {cpu_after - cpu_before:.2f} s "
              f"({100 * (cpu_after - cpu_before) / elapsed:.1f} %), RSS {rss_before / 1024:.1f} MiB before, "
              f"{rss_after / 1024:.1f} MiB after")
    finally:
        for process in reversed(started):
            process.stop()
        shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
