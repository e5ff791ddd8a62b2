#!/usr/bin/env python3
"""Runs libFuzzer targets for a bounded time each, seeded from the corpus in the repository.

Usage: run_fuzz_targets.py --seconds N [--seed N] --corpus DIR [--fixtures DIR] --work DIR TARGET...
Each target fuzz_<name> reads DIR/<name> of --corpus and of --fixtures (both left unchanged) and writes the inputs it finds
to --work/<name>/corpus, which starts empty on every run; a crash, hang, leak or sanitizer report is
kept as --work/<name>/artifacts/<kind>-<hash>. Exit code 0 when no target found anything. Without
--seed, libFuzzer picks a new seed each run.
"""
import argparse
import os
import shutil
import subprocess
import sys


def run_target(target, seconds, seed, seed_roots, work_root):
    name = os.path.basename(target).removeprefix("fuzz_")
    work = os.path.join(work_root, name)
    shutil.rmtree(work, ignore_errors=True)
    new_inputs, artifacts = os.path.join(work, "corpus"), os.path.join(work, "artifacts")
    os.makedirs(new_inputs)
    os.makedirs(artifacts)
    command = [target, f"-max_total_time={seconds}", "-timeout=10", "-rss_limit_mb=2560", "-max_len=65536",
               "-print_final_stats=1", f"-artifact_prefix={artifacts}/"]
    if seed is not None:
        command.append(f"-seed={seed}")
    command.append(new_inputs)
    command += [os.path.join(root, name) for root in seed_roots if os.path.isdir(os.path.join(root, name))]
    print(f"=== {name}: {seconds} s", flush=True)
    # The harnesses print nothing of their inputs; libFuzzer's own output is kept for the stats.
    code = subprocess.run(command, timeout=seconds + 240).returncode
    found = sorted(os.listdir(artifacts))
    if code != 0 or found:
        print(f"FAIL {name}: exit code {code}; kept in {artifacts}: {', '.join(found) or 'nothing'}", flush=True)
        return False
    print(f"PASS {name}", flush=True)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seconds", type=int, default=20)
    parser.add_argument("--seed", type=int, help="libFuzzer's seed, for a run that can be repeated")
    parser.add_argument("--corpus", required=True)
    parser.add_argument("--fixtures", help="test fixtures, whose folder of the same name seeds a target too")
    parser.add_argument("--work", required=True)
    parser.add_argument("targets", nargs="+")
    args = parser.parse_args()
    seed_roots = [args.corpus] + ([args.fixtures] if args.fixtures else [])
    results = [run_target(os.path.abspath(target), args.seconds, args.seed, seed_roots, args.work) for target in args.targets]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
