#!/usr/bin/env python3
"""measure_window.py: figures of the real program in its SDL2 window, under
a virtual X display (Xvfb):

  1. start to title screen on screen (goal under 150 ms), several runs;
  2. wall time of one time-graph display with timeDelay 5 against its
     199 x 5 ms of pauses (goal within 2 %), and with timeDelay 0 (goal
     under 50 ms), from pendravik_window_display_bench;
  3. peak resident memory of pendravik after both graph screens.

Usage: bench/shell/measure_window.py [BUILD_DIR]   (default: build)
Needs Xvfb, xdotool and xwd; standard library only."""
import os
import shutil
import signal
import struct
import subprocess
import sys
import time

RUNS = 5
TITLE_PIXEL = (320, 460)       # surface pixel inside the title screen's blue InputPort
TITLE_BLUE = (0, 0, 170)


def start_display():
    number = 80
    while os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
        number += 1
    server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.environ["DISPLAY"] = ":%d" % number
    os.environ["SDL_AUDIODRIVER"] = "dummy"
    for _ in range(200):
        if subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True).returncode == 0:
            return server
        time.sleep(0.02)
    raise SystemExit("Xvfb did not start")


def find_window():
    found = subprocess.run(["xdotool", "search", "--name", "^PENDRAVIK$"], capture_output=True, text=True)
    lines = found.stdout.split()
    return lines[0] if lines else None


def window_pixel(window, x, y):
    """Colour of a surface pixel in the window's dump, undoing the whole-number scale."""
    dump = subprocess.run(["xwd", "-id", window, "-silent"], capture_output=True).stdout
    if len(dump) < 100:
        return None
    fields = struct.unpack(">25I", dump[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bytes_per_line, masks, ncolors = fields[7], fields[12], fields[14:17], fields[19]
    scale = max(1, min(width // 640, height // 480))
    px = (width - 640 * scale) // 2 + x * scale
    py = (height - 480 * scale) // 2 + y * scale
    at = header_size + 12 * ncolors + py * bytes_per_line + 4 * px
    if at + 4 > len(dump):
        return None
    value = struct.unpack("<I" if byte_order == 0 else ">I", dump[at:at + 4])[0]
    return tuple((value & mask) >> ((mask & -mask).bit_length() - 1) for mask in masks)


def time_to_title(program):
    start = time.perf_counter()
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while time.perf_counter() - start < 10:
            window = find_window()
            if window and window_pixel(window, *TITLE_PIXEL) == TITLE_BLUE:
                return (time.perf_counter() - start) * 1000
            time.sleep(0.002)  # leave the processor to the program being timed
        raise SystemExit("the title screen did not appear")
    finally:
        process.send_signal(signal.SIGTERM)
        process.wait(timeout=10)


def peak_memory(program):
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while not find_window():
        time.sleep(0.02)
    time.sleep(0.3)
    for key, pause in (("g", 2.5), ("p", 2.5)):
        subprocess.run(["xdotool", "key", key])
        time.sleep(pause)
    status = open("/proc/%d/status" % process.pid).read()
    peak = next(line.split()[1] for line in status.splitlines() if line.startswith("VmHWM:"))
    for key in ("m", "q"):
        subprocess.run(["xdotool", "key", key])
        time.sleep(0.3)
    code = process.wait(timeout=10)
    return int(peak), code


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    program = os.path.join(build, "app", "pendravik")
    bench = os.path.join(build, "bench", "shell", "pendravik_window_display_bench")
    for tool in ("Xvfb", "xdotool", "xwd"):
        if not shutil.which(tool):
            raise SystemExit("%s is not installed" % tool)
    server = start_display()
    try:
        titles = sorted(time_to_title(program) for _ in range(RUNS))
        print("start to title screen on screen (ms, %d runs): min %.1f  median %.1f  max %.1f   goal < 150"
              % (RUNS, titles[0], titles[RUNS // 2], titles[-1]))
        print()
        print(subprocess.run([bench], capture_output=True, text=True).stdout.rstrip())
        print("goals: time graphs at delay 5 within 2 % of 995 ms; at delay 0 under 50 ms")
        print()
        kilobytes, code = peak_memory(program)
        print("peak resident memory of pendravik after both graph screens: %.1f MB (exit status %d)"
              % (kilobytes / 1024, code))
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
