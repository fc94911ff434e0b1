#!/usr/bin/env python3
"""make_samples.py: writes the sample measurements of this folder, each a
spring with a damping law of its own, measured the way a phone or a video
measures it: samples at a phone's rate with a little jitter, noise of 1 %
of the swing, the formats exactly as phyphox and Tracker export them.

    python3 data/samples/make_samples.py [FOLDER]     (default: this folder)

The motion is integrated by RK4 with steps of at most 0.1 ms; the random
numbers come from a fixed seed, so the files come out the same every time.
Standard library only."""
import math
import os
import random
import sys
import zipfile

FOLDER = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))


def motion(law, m, k, b, x0, v0, times):
    """Position, velocity and acceleration at each time, from t = times[0]."""
    def accel(x, v):
        damping = {"viscous": -b * v, "friction": -b * (v > 0) + b * (v < 0), "drag": -b * v * abs(v),
                   "none": 0.0}[law]
        return (-k * x + damping) / m
    x, v, t, out = x0, v0, times[0], []
    for target in times:
        steps = max(1, math.ceil((target - t) / 1e-4))
        h = (target - t) / steps
        for _ in range(steps if target > t else 0):
            k1x, k1v = v, accel(x, v)
            k2x, k2v = v + h / 2 * k1v, accel(x + h / 2 * k1x, v + h / 2 * k1v)
            k3x, k3v = v + h / 2 * k2v, accel(x + h / 2 * k2x, v + h / 2 * k2v)
            k4x, k4v = v + h * k3v, accel(x + h * k3x, v + h * k3v)
            x += h / 6 * (k1x + 2 * k2x + 2 * k3x + k4x)
            v += h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v)
        t = target
        out.append((x, v, accel(x, v)))
    return out


def sample_times(rng, rate, duration, start=0.0):
    times, t = [], start
    while t < start + duration:
        times.append(t)
        t += (1 + rng.uniform(-0.05, 0.05)) / rate
    return times


def phyphox_number(value, comma=False):
    """phyphox's pattern 0.000000000E0: 1.234567890E-1."""
    if math.isnan(value):
        return "NaN"
    mantissa, exponent = f"{value:.9E}".split("E")
    text = f"{mantissa}E{int(exponent)}"
    return text.replace(".", ",") if comma else text


def write(name, text, encoding="utf-8"):
    with open(os.path.join(FOLDER, name), "w", encoding=encoding, newline="") as out:
        out.write(text)


def phyphox_csv(separator, comma, rows):
    header = ["Time (s)", "Acceleration x (m/s^2)", "Acceleration y (m/s^2)", "Acceleration z (m/s^2)"]
    lines = [separator.join(f'"{h}"' for h in header)]
    for row in rows:
        lines.append(separator.join(phyphox_number(value, comma) for value in row))
    return "\n".join(lines) + "\n"


def phyphox_rows():
    """A phone hanging from a spring: viscous damping, y along the spring,
    the linear-acceleration sensor at about 200 Hz."""
    rng = random.Random(26)
    times = sample_times(rng, 200, 6.0, start=0.0123)
    states = motion("viscous", 0.25, 9.0, 0.05, 0.04, 0.0, times)
    amplitude = 9.0 / 0.25 * 0.04
    rows = []
    for i, (t, (_, _, a)) in enumerate(zip(times, states)):
        noise = [rng.gauss(0, 0.01 * amplitude) for _ in range(3)]
        rows.append([t, noise[0], a + noise[1], noise[2]])
        if i == 37:
            rows[-1][3] = math.nan  # a cell the sensor missed
    return rows


def main():
    rows = phyphox_rows()
    forms = {"comma": (",", False), "tab": ("\t", False), "semicolon": (";", False),
             "tab_decimal_comma": ("\t", True), "semicolon_decimal_comma": (";", True)}
    for name, (separator, comma) in forms.items():
        write(f"phyphox_spring_{name}.csv", phyphox_csv(separator, comma, rows))

    # The zip of the whole experiment: the raw data, the result history, meta/.
    with zipfile.ZipFile(os.path.join(FOLDER, "phyphox_spring.zip"), "w", zipfile.ZIP_DEFLATED) as archive:
        for name, text in [
            ("Raw Data.csv", phyphox_csv(",", False, rows)),
            ("Result History.csv", '"Period (s)","Frequency (Hz)"\n1.047000000E0,9.551098376E-1\n'),
            ("meta/device.csv", '"property","value"\n"deviceModel","sample"\n'),
            ("meta/time.csv", '"event","experiment time","system time"\n"START",0.000000000E0,1.798761600E12\n'),
        ]:
            info = zipfile.ZipInfo(name, date_time=(2026, 12, 21, 10, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, text)

    # Tracker: a cart on a spring over a table, dry friction, a video at 30 frames a second.
    rng = random.Random(27)
    times = [i / 30 for i in range(300)]
    states = motion("friction", 0.5, 8.0, 0.12, 0.15, 0.0, times)
    lines = ["mass A", "t\tx\ty"]
    for t, (x, _, _) in zip(times, states):
        lines.append(f"{t:.4f}\t{x + 0.312 + rng.gauss(0, 0.0015):.5f}\t{0.081 + rng.gauss(0, 0.0015):.5f}")
    write("tracker_mass_a.txt", "\n".join(lines) + "\n")

    # A motion sensor's table in centimetres: a light ball on a spring in air, drag.
    rng = random.Random(28)
    times = sample_times(rng, 50, 8.0)
    states = motion("drag", 0.1, 2.5, 0.8, 0.2, 0.0, times)
    lines = ["t (s),x (cm),v (cm/s)"]
    for t, (x, v, _) in zip(times, states):
        lines.append(f"{t:.4f},{100 * x + rng.gauss(0, 0.2):.3f},{100 * v + rng.gauss(0, 1):.2f}")
    write("sensor_drag_cm.csv", "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
