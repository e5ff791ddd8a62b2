#!/usr/bin/env python3
"""Start-up time, idle memory and CPU while typing of Varnel with large combo lists on X11 (prints
figures, asserts nothing).

Run on a display of its own:
    tests/e2e/xvfb_run.py --timeout 900 -- benchmarks/x11_startup_bench.py --varnel build/varnel

For 100, 10,000 and 100,000 combos (one-line to paragraph snippets, strict keywords that the typed
text never completes), starts Varnel three times and prints the medians of: the time from the start
of the process to Varnel's log line saying it is ready (list loaded, keyboard hook in place), the
resident memory after 5 s idle, and Varnel's CPU share while 500 unrelated characters are typed at
20 ms per key.

`--snippet-chars N` gives every combo a snippet of N characters on one line instead (a list of 20
snippets of 10 MB: `--sizes 20 --snippet-chars 10000000 --starts 1`), which shows what it costs to
show very long snippets in the combo table.
"""
import argparse
import json
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import uuid

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import varnel_e2e as e2e  # noqa: E402

SIZES = (100, 10000, 100000)
STARTS = 3
IDLE_SECONDS = 5
TYPED = 500
KEY_MS = 20
WORDS = ("regards thanks meeting invoice attached please find address street phone kind best wishes team "
         "schedule project update review deadline tomorrow monday report budget client order").split()


def long_snippet(rnd, length):
    """One line of `length` characters, built by repetition (joining word by word would take hours)."""
    words = list(WORDS)
    rnd.shuffle(words)
    base = " ".join(words) + " "
    return (base * (length // len(base) + 1))[:length]


def combo_list(count, seed=42, snippet_chars=0):
    """Keywords that start with a digit, so that typed letters never complete one."""
    rnd = random.Random(seed)
    groups = [{"uuid": "{%s}" % uuid.UUID(int=rnd.getrandbits(128)), "name": "Group %d" % g, "description": "",
               "creationDateTime": e2e.STAMP, "modificationDateTime": e2e.STAMP, "enabled": True}
              for g in range(5)]
    combos = []
    for i in range(count):
        if snippet_chars:
            snippet = long_snippet(rnd, snippet_chars)
        else:
            words = []
            length = rnd.randint(20, 400)
            while len(" ".join(words)) < length:
                words.append(rnd.choice(WORDS))
            snippet = " ".join(words)[:length]
        combos.append({"caseSensitivity": 1, "creationDateTime": e2e.STAMP, "description": "", "enabled": True,
                       "group": groups[i % 5]["uuid"], "keyword": "%d%s" % (i, rnd.choice(WORDS)),
                       "matchingMode": 1, "modificationDateTime": e2e.STAMP, "name": "Combo %d" % i,
                       "snippet": snippet, "uuid": "{%s}" % uuid.UUID(int=rnd.getrandbits(128))})
    return {"combos": combos, "fileFormatVersion": 10, "groups": groups}


def process_figures(pid):
    with open(f"/proc/{pid}/status") as file:
        rss_kb = next(int(line.split()[1]) for line in file if line.startswith("VmRSS:"))
    with open(f"/proc/{pid}/stat") as file:
        fields = file.read().rsplit(")", 1)[1].split()
    return rss_kb / 1024, (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def one_start(binary, home, gtk, ready_line=True, timeout=60):
    """(ms to ready as Varnel logs it, ms to ready seen from outside, idle RSS MiB, typing CPU %).
    Without `ready_line` (a build that does not log it), the start-up times are not taken: the
    figures are taken 3 s after Varnel logged its start."""
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
               LANG="C.UTF-8", LC_ALL="C.UTF-8")
    log_path = os.path.join(home, "data", "Orrinco", "Varnel", "log.txt")
    if os.path.exists(log_path):
        os.remove(log_path)
    started = time.monotonic()
    process = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        pattern = re.compile(r"Ready with (\d+) combos, (\d+) ms" if ready_line else r"started")
        if not e2e.wait_for(lambda: pattern.search(e2e.read_text(log_path) or ""), timeout, step=0.002):
            raise RuntimeError("Varnel did not get ready:\n" + (e2e.read_text(log_path) or ""))
        outside_ms = (time.monotonic() - started) * 1000 if ready_line else float("nan")
        inside_ms = int(pattern.search(e2e.read_text(log_path)).group(2)) if ready_line else float("nan")
        if not ready_line:
            time.sleep(3)
        time.sleep(IDLE_SECONDS)
        rss, _ = process_figures(process.pid)
        gtk.clear()
        gtk.focus()
        text = "".join(random.choice("abcdefghijklmnopqrst ") for _ in range(TYPED))
        _, cpu_before = process_figures(process.pid)
        typing_started = time.monotonic()
        # xdotool spaces keys by half its delay.
        subprocess.run(["xdotool", "type", "--delay", str(2 * KEY_MS), text], check=True, timeout=120,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        elapsed = time.monotonic() - typing_started
        _, cpu_after = process_figures(process.pid)
        return inside_ms, outside_ms, rss, 100 * (cpu_after - cpu_before) / elapsed
    finally:
        e2e.kill_group(process)


def prepare_home(root, count, snippet_chars=0):
    home = os.path.join(root, f"home-{count}")
    data = os.path.join(home, "data", "Orrinco", "Varnel")
    os.makedirs(data)
    os.makedirs(os.path.join(home, "config", "Orrinco"))
    with open(os.path.join(data, "comboList.json"), "w", encoding="utf-8") as file:
        json.dump(combo_list(count, snippet_chars=snippet_chars), file, indent=4)
    with open(os.path.join(home, "config", "Orrinco", "Varnel.conf"), "w", encoding="utf-8") as file:
        file.write("[General]\nAlreadyLaunched=true\nAlreadyConvertedRichTextCombos=true\nAutoBackup=false\n"
                   "AutoCheckForUpdate=false\nAutoStartAtLogin=false\nPlaySoundOnCombo=false\n"
                   "UseAutomaticSubstitution=true\n")
    return home


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--varnel", required=True)
    parser.add_argument("--sizes", default=",".join(str(size) for size in SIZES))
    parser.add_argument("--starts", type=int, default=STARTS)
    parser.add_argument("--snippet-chars", type=int, default=0,
                        help="every snippet this long, on one line (default: 20 to 400 characters)")
    parser.add_argument("--timeout", type=int, default=60, help="seconds a start may take to get ready")
    parser.add_argument("--no-ready-line", action="store_true",
                        help="for a build that does not log when it is ready: memory and CPU only")
    args = parser.parse_args()
    root = tempfile.mkdtemp(prefix="varnel-startup-bench-")
    gtk = None
    try:
        gtk = e2e.GtkWindow(root)
        print("| combos | ready (logged) ms | ready (seen) ms | RSS after 5 s idle MiB | CPU typing 500 chars at 20 ms |")
        print("|---|---|---|---|---|")
        for count in (int(size) for size in args.sizes.split(",")):
            home = prepare_home(root, count, args.snippet_chars)
            runs = [one_start(os.path.abspath(args.varnel), home, gtk, not args.no_ready_line, args.timeout)
                    for _ in range(args.starts)]
            medians = [statistics.median(run[i] for run in runs) for i in range(4)]
            print(f"| {count:,} | {medians[0]:.0f} | {medians[1]:.0f} | {medians[2]:.1f} | {medians[3]:.1f} % |",
                  flush=True)
    finally:
        if gtk:
            gtk.stop()
        shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
