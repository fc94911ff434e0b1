#!/usr/bin/env python3
"""measure_window.py: figures of a program in its SDL2 window under a
virtual X display, from the program's own report of its presents
(PENDRAVIK_PRESENT_TIMES: a line "present T" on standard error after each,
T the monotonic clock in microseconds, the clock of time.monotonic()):

  start-up: from exec to the first present;
  waiting: wake-ups a second (voluntary switches of all its threads) and
  share of a core (the scheduler's run time) over some seconds, and the
  blink phase (the median time between its presents meanwhile);
  response: from a key sent through xdotool to the present that follows;
  peak memory after both graph screens.

bench/run measures PENDRAVIK and its references with these (they take any
program that reports its presents). As a script:

    bench/shell/measure_window.py [BUILD_DIR]    (default: build)

prints the figures of the window program. Needs Xvfb and xdotool; standard
library only."""
import glob
import os
import queue
import signal
import statistics
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
import xvfb  # noqa: E402  (the shared Xvfb helper)


class Reporting:
    """A program started with PENDRAVIK_PRESENT_TIMES; presents() are the
    times (s, monotonic) of its presents so far."""

    def __init__(self, argv):
        env = dict(os.environ, PENDRAVIK_PRESENT_TIMES="1", SDL_AUDIODRIVER="dummy")
        self.started = time.monotonic()
        self.process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)
        self.times = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.seen = []

    def _read(self):
        for line in self.process.stderr:
            if line.startswith("present "):
                self.times.put(int(line.split()[1]) / 1e6)

    def presents(self):
        while not self.times.empty():
            self.seen.append(self.times.get())
        return self.seen

    def present_after(self, moment, timeout=2.0):
        """The time of the first present after moment, or None."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            later = [t for t in self.presents() if t > moment]
            if later:
                return later[0]
            time.sleep(0.0005)
        return None

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def start_up_ms(argv):
    """Milliseconds from exec to the program's first present."""
    program = Reporting(argv)
    try:
        first = program.present_after(0, timeout=10)
        if first is None:
            raise RuntimeError("%s showed nothing within 10 s" % argv[0])
        return (first - program.started) * 1000
    finally:
        program.stop()


def thread_totals(pid):
    """(voluntary switches, run time in s) of all threads of pid."""
    switches, run = 0, 0.0
    for task in glob.glob("/proc/%d/task/*" % pid):
        try:
            with open(task + "/status") as f:
                switches += next(int(l.split()[1]) for l in f if l.startswith("voluntary_ctxt_switches"))
            with open(task + "/schedstat") as f:
                run += int(f.read().split()[0]) / 1e9
        except (OSError, StopIteration):
            pass  # a thread that ended meanwhile
    return switches, run


def waiting(program, seconds):
    """(wake-ups a second, % of a core, blink phase in s or None) over seconds."""
    first_present = len(program.presents())
    switches, run = thread_totals(program.process.pid)
    start = time.monotonic()
    time.sleep(seconds)
    switches_after, run_after = thread_totals(program.process.pid)
    elapsed = time.monotonic() - start
    times = program.presents()[first_present:]
    gaps = [b - a for a, b in zip(times, times[1:])]
    phase = statistics.median(gaps) if gaps else None
    return (switches_after - switches) / elapsed, 100 * (run_after - run) / elapsed, phase


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def response_ms(program, key_name, count=15, gap=0.23):
    """Milliseconds from each of count keys (sent through one xdotool that
    reads its commands from a pipe, so no start-up of its own is counted)
    to the present that follows: their median and maximum."""
    sender = subprocess.Popen(["xdotool", "-"], stdin=subprocess.PIPE, text=True)
    latencies = []
    try:
        for _ in range(count):
            time.sleep(gap)  # not a multiple of the blink or the sleeps: every phase of them is met
            sent = time.monotonic()
            sender.stdin.write("key %s\n" % key_name)
            sender.stdin.flush()
            shown = program.present_after(sent)
            if shown is not None:
                latencies.append((shown - sent) * 1000)
    finally:
        sender.stdin.close()
        sender.wait()
    if len(latencies) < count:
        raise RuntimeError("%d of %d keys were not answered with a present" % (count - len(latencies), count))
    return statistics.median(latencies), max(latencies)


def find_window():
    found = subprocess.run(["xdotool", "search", "--name", "^PENDRAVIK$"], capture_output=True, text=True)
    lines = found.stdout.split()
    return lines[0] if lines else None


def peak_memory(program):
    """Peak resident kilobytes after both graph screens, and the exit status."""
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while not find_window():
        time.sleep(0.02)
    time.sleep(0.3)
    for name, pause in (("g", 2.5), ("p", 2.5)):
        key(name)
        time.sleep(pause)
    with open("/proc/%d/status" % process.pid) as f:
        peak = next(line.split()[1] for line in f if line.startswith("VmHWM:"))
    for name in ("m", "q"):
        key(name)
        time.sleep(0.3)
    return int(peak), process.wait(timeout=10)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    program = os.path.join(build, "app", "pendravik")
    with xvfb.running() as display:
        os.environ["DISPLAY"] = display
        print("start-up to the first present: %.1f ms" % start_up_ms([program]))
        running = Reporting([program])
        try:
            running.present_after(0, timeout=10)
            time.sleep(1.5)
            print("main menu: %.1f wake-ups/s, %.3f %% of a core" % waiting(running, 5)[:2])
            print("response to a key: median %.1f ms, max %.1f ms" % response_ms(running, "Right"))
            key("s")
            time.sleep(1.5)
            wakeups, cpu, phase = waiting(running, 5)
            print("data screen: %.1f wake-ups/s, %.3f %% of a core, blink phase %s s"
                  % (wakeups, cpu, "%.3f" % phase if phase else "-"))
        finally:
            running.stop()
        kilobytes, code = peak_memory(program)
        print("peak memory after both graph screens: %.1f MB (exit status %d)" % (kilobytes / 1024, code))


if __name__ == "__main__":
    main()
