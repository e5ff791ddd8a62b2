#!/usr/bin/env python3
"""Keys typed right after a keyword, on X11: how often they end up after the snippet, in order, at
several key intervals, and how long the keyboard is left to the target before Varnel grabs it
(prints figures, asserts nothing).

Run on a display of its own:
    tests/e2e/xvfb_run.py --timeout 900 -- benchmarks/x11_typeahead_bench.py --varnel build/varnel

Each case of the end-to-end type-ahead table (paste, typed into xterm, cursor marker) is typed ROUNDS
times at each interval. The grab window is read from Varnel's "varnel.x11.typeahead" timing output:
the time from reading the last key press to the keyboard grab being in force (RECORD latency, the
engine's work before the substitution, one round trip).
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import varnel_e2e as e2e  # noqa: E402

ROUNDS = 10
INTERVALS_MS = (40, 20, 10)


class TimedVarnel(e2e.Varnel):
    """Varnel with its grab timings written to a file."""

    def launch(self):
        self.timings = os.path.join(self.home, "timings.txt")
        env = dict(self.env, QT_LOGGING_RULES="varnel.x11.typeahead.debug=true")
        with open(self.timings, "w") as errors:
            self.process = subprocess.Popen([self.binary], env=env, stdout=subprocess.DEVNULL, stderr=errors,
                                            start_new_session=True)
        if not e2e.wait_for(lambda: "started" in self.log(), 15):
            raise RuntimeError("Varnel did not start")
        e2e.time.sleep(1.0)

    def figures(self, pattern):
        text = e2e.read_text(self.timings)
        return [float(value) for value in re.findall(pattern, text)]


def summary(values):
    if not values:
        return "none"
    return f"median {statistics.median(values):.2f} ms, max {max(values):.2f} ms ({len(values)} substitutions)"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--varnel", required=True)
    parser.add_argument("--rounds", type=int, default=ROUNDS)
    args = parser.parse_args()
    root = tempfile.mkdtemp(prefix="varnel-bench-")
    started = []
    try:
        gtk, term = e2e.GtkWindow(root), e2e.Terminal(root)
        started += [gtk, term]
        targets = {"gtk": gtk, "term": term}
        varnel = TimedVarnel(args.varnel, root, {"UseAutomaticSubstitution": "true", "PlaySoundOnCombo": "false",
                                                 "AutoStartAtLogin": "false", "DelayBetweenKeystrokes": "10",
                                                 "ComboTriggersOnSpace": "false"})
        started.append(varnel)
        for delay_ms in INTERVALS_MS:
            for name, target, typed, expected in e2e.TYPE_AHEAD:
                failures = []
                for _ in range(args.rounds):
                    problem = e2e.expect(targets[target], typed, expected, timeout=5, delay_ms=delay_ms)
                    if problem:
                        failures.append(problem)
                print(f"{delay_ms} ms per key, {name}: {args.rounds - len(failures)}/{args.rounds} correct"
                      + (f"; first failure: {failures[0]}" if failures else ""), flush=True)
        print("grab window: " + summary(varnel.figures(r"keyboard grabbed ([0-9.]+) ms")))
        print("substitution end (strokes finished, keys played, keyboard released): "
              + summary(varnel.figures(r"keyboard released after ([0-9.]+) ms")))
    finally:
        for process in reversed(started):
            process.stop()
        shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
