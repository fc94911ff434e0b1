#!/usr/bin/env python3
"""quit_test.py: SIGTERM, as the desktop sends it, at any moment.

    tests/quit/quit_test.py PROGRAM [--repeat N]

Starts PROGRAM (the window program) in a virtual X display, brings it into
one of four states and sends SIGTERM: in the title menu, in the data screen,
in the middle of an animation (a delay of 50 ms a point, so the animation
runs for 10 s) and in the readout. Each time the program must end with
status 0 within 200 ms of the signal and leave no process of its session
behind. Prints the time each run took; exit status 0 when all passed, 1 on
a failure, 77 (skipped) without Xvfb, xdotool or PROGRAM.
"""
import argparse
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xvfb

LIMIT_S = 0.200
SKIP = 77

# Keys (xdotool key names) that lead from the start into each state, with
# the time to let each take effect.
STATES = [
    ("title menu", []),
    ("data screen", [("key", "s", 0.3)]),
    ("mid-animation", [("key", "o", 0.3), ("key", "Tab", 0.1), ("key", "Tab", 0.1),
                       ("type", "50 ", 0.2), ("key", "Return", 0.3), ("key", "g", 1.0)]),
    ("readout", [("key", "g", 2.5), ("key", "v", 0.3)]),
]


def session_members(sid):
    """Pids of the processes whose session is sid."""
    members = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[3]) == sid and fields[0] != "Z":  # fields: state ppid pgrp session
            members.append(int(name))
    return members


def wait_for_window(env, deadline_s=10):
    deadline = time.monotonic() + deadline_s
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--name", "^PENDRAVIK$"], env=env,
                               capture_output=True, text=True)
        if found.stdout.strip():
            return found.stdout.split()[0]
        time.sleep(0.05)
    return None


def one_run(program, env, state, steps, work):
    log = open(os.path.join(work, "program-%s.log" % state.replace(" ", "-")), "w")
    child = subprocess.Popen([program], env=env, stdout=log, stderr=log, start_new_session=True)
    try:
        window = wait_for_window(env)
        if window is None:
            return False, "no window appeared", None
        time.sleep(0.5)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, capture_output=True)
        for kind, what, settle in steps:
            subprocess.run(["xdotool", kind, what], env=env, capture_output=True)
            time.sleep(settle)
        if child.poll() is not None:
            return False, "the program ended before the signal (status %s)" % child.returncode, None
        pidfd = os.pidfd_open(child.pid)
        sent = time.monotonic()
        os.kill(child.pid, signal.SIGTERM)
        poller = select.poll()
        poller.register(pidfd, select.POLLIN)
        ended = poller.poll(2000)
        took = time.monotonic() - sent
        os.close(pidfd)
        if not ended:
            return False, "still running 2 s after SIGTERM", took
        status = child.wait()
        left = session_members(child.pid)
        if left:
            return False, "processes left behind: %s" % left, took
        if status != 0:
            return False, "exit status %s" % status, took
        if took > LIMIT_S:
            return False, "took %.0f ms" % (took * 1000), took
        return True, "", took
    finally:
        if child.poll() is None:
            os.killpg(child.pid, signal.SIGKILL)
            child.wait()
        for pid in session_members(child.pid):
            os.kill(pid, signal.SIGKILL)
        log.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("--repeat", type=int, default=1)
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print("skipped: %s is not installed" % tool)
            return SKIP
    if not os.access(args.program, os.X_OK):
        print("skipped: no window program at %s" % args.program)
        return SKIP
    kept = os.environ.get("QUIT_TEST_DIR")  # the program's logs stay there
    work = kept or tempfile.mkdtemp(prefix="pendravik-quit.")
    os.makedirs(work, exist_ok=True)
    try:
        server, display = xvfb.start("1280x1024x24", os.path.join(work, "xvfb.log"))
    except xvfb.XvfbError as error:
        print("FAIL: %s" % error)
        return 1
    # The window's desktop libraries (D-Bus, Mesa) leave blocks unfreed at
    # exit; a leak report would change the status, and is not ours.
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
    failures = 0
    try:
        for state, steps in STATES:
            times = []
            for _ in range(args.repeat):
                passed, why, took = one_run(args.program, env, state, steps, work)
                if took is not None:
                    times.append(took)
                if not passed:
                    failures += 1
                    print("FAIL  %-14s %s" % (state, why))
            if times:
                print("%-5s %-14s SIGTERM to exit: max %.1f ms over %d run(s) (limit %d ms)"
                      % ("ok" if len(times) == args.repeat and max(times) <= LIMIT_S else "--", state,
                         max(times) * 1000, len(times), LIMIT_S * 1000))
    finally:
        xvfb.stop(server)
    if failures:
        print("logs of the program and Xvfb: %s" % work)
    elif not kept:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
