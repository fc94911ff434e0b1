#!/usr/bin/env python3
"""run.py: the random-input soak of pendravik-replay.

    tests/soak/run.py REPLAY [--first N] [--seeds N] [--actions N]
                      [--timeout S] [--jobs N] [--keep DIR]

Runs REPLAY (best built with -DPENDRAVIK_SANITIZE=ON) on the scripts of
generate.py for the seeds FIRST .. FIRST + SEEDS - 1, several at once. A run
passes when it ends within the timeout with status 0 (the user quit) or 3
(the script was used up, or left the program waiting) and standard error
holds no sanitizer report. Prints one summary; each failure with its seed
and the two commands that reproduce it; exits 1 on any failure.

Applied actions are counted from the script's progress marks ("time" after
every 25th action) found in the log; a run that used its script up applied
all of them.
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate  # noqa: E402

SANITIZER_SIGNS = ("AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:")
USED_UP = "script is used up"


def run_seed(replay, seed, actions, timeout, work):
    script = os.path.join(work, "seed-%d.script" % seed)
    tables = os.path.join(work, "seed-%d.csv" % seed)
    with open(script, "w") as out:
        out.write(generate.generate(seed, actions, tables))
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "abort_on_error=1:detect_leaks=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    started = time.monotonic()
    try:
        done = subprocess.run([replay, script], cwd=work, env=env, capture_output=True,
                              timeout=timeout, text=True, errors="replace")
        status, log, err = done.returncode, done.stdout, done.stderr
    except subprocess.TimeoutExpired as expired:
        status, log, err = "timeout", expired.stdout or "", expired.stderr or ""
        log = log if isinstance(log, str) else log.decode(errors="replace")
        err = err if isinstance(err, str) else err.decode(errors="replace")
    wall = time.monotonic() - started
    marks = sum(1 for line in log.splitlines() if line.startswith("time "))
    applied = actions if (status == 3 and USED_UP in err) else min(actions, marks * generate.MARK_EVERY)
    sanitizer = any(sign in err for sign in SANITIZER_SIGNS)
    passed = status in (0, 3) and not sanitizer
    if passed:
        for name in (script, tables):
            if os.path.exists(name):
                os.remove(name)
    else:
        with open(os.path.join(work, "seed-%d.stderr" % seed), "w") as out:
            out.write(err)
    ending = "used up" if USED_UP in err else ("stalled" if status == 3 else "quit" if status == 0 else "?")
    return dict(seed=seed, status=status, wall=wall, applied=applied, passed=passed,
                sanitizer=sanitizer, ending=ending, err=err)


def main():
    parser = argparse.ArgumentParser(description="random-input soak of pendravik-replay")
    parser.add_argument("replay")
    parser.add_argument("--first", type=int, default=1)
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--actions", type=int, default=500)
    parser.add_argument("--timeout", type=float, default=60.0)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--keep", help="directory for the scripts and errors of failed seeds")
    args = parser.parse_args()
    replay = os.path.abspath(args.replay)
    work = args.keep or tempfile.mkdtemp(prefix="pendravik-soak.")
    os.makedirs(work, exist_ok=True)

    started = time.monotonic()
    seeds = range(args.first, args.first + args.seeds)
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(lambda s: run_seed(replay, s, args.actions, args.timeout, work), seeds))
    total_wall = time.monotonic() - started

    failed = [r for r in results if not r["passed"]]
    endings = {}
    for r in results:
        key = "%s %s" % (r["status"], r["ending"])
        endings[key] = endings.get(key, 0) + 1
    print("soak: seeds %d..%d, %d actions each, %d generated, %d applied"
          % (seeds[0], seeds[-1], args.actions, args.actions * len(results), sum(r["applied"] for r in results)))
    print("soak: endings " + ", ".join("%s: %d" % kv for kv in sorted(endings.items())))
    print("soak: wall per run max %.2f s, mean %.2f s; whole soak %.1f s on %d jobs"
          % (max(r["wall"] for r in results), sum(r["wall"] for r in results) / len(results),
             total_wall, args.jobs))
    for r in failed[:5]:
        reason = "sanitizer report" if r["sanitizer"] else "status %s" % r["status"]
        print("soak: FAILED seed %d (%s); reproduce:" % (r["seed"], reason))
        print("    tests/soak/generate.py %d %d %s/seed-%d.csv > seed-%d.script"
              % (r["seed"], args.actions, work, r["seed"], r["seed"]))
        print("    %s seed-%d.script" % (replay, r["seed"]))
        tail = [line for line in r["err"].splitlines() if line.strip()][:6]
        for line in tail:
            print("      | " + line)
    if len(failed) > 5:
        print("soak: ... and seeds " + " ".join(str(r["seed"]) for r in failed[5:]))
    print("soak: %s" % ("all passed" if not failed else "%d of %d failed" % (len(failed), len(results))))
    if not failed and not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
