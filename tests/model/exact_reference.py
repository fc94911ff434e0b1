#!/usr/bin/env python3
"""The x_exact and v_exact columns of pendravik-table --exact against the
same motion evaluated with 60 significant digits (mpmath), from the very
doubles the tool reads and prints: every viscous regime, the strongly
over-damped cases included, where exp(-g t) underflows while cosh(s t)
overflows in doubles, and friction swing by swing.

Usage: exact_reference.py PENDRAVIK-TABLE
"""
import subprocess
import sys

import mpmath
from mpmath import mp, mpf

mp.dps = 60

# Relative error allowed on each value; near a zero of an oscillation the
# error is measured against the column's largest value instead.
TOLERANCE = 1e-12

# (what, options): the start-up values unless an option changes them.
CASES = [
    ("start-up motion", []),
    ("under-damped, from x0", ["--x0", "0.5", "--v0", "-0.3", "--b", "0.4"]),
    ("no damping (law 4)", ["--damping", "4"]),
    ("viscous, b = 0", ["--b", "0"]),
    ("critically damped", ["--b", "2.5298221281347035"]),
    ("just over critical", ["--b", "2.5298221281348"]),
    ("over-damped", ["--b", "4", "--x0", "0.5", "--v0", "-0.3"]),
    ("strongly over-damped, b = 1000", ["--b", "1000"]),
    ("strongly over-damped, b = 10000", ["--b", "1e4"]),
    ("b = 1000 from x0, long steps", ["--b", "1000", "--x0", "0.5", "--dt", "2"]),
    ("b = 10000, light mass", ["--b", "1e4", "--m", "0.01", "--x0", "-1", "--v0", "3"]),
    ("negative spring", ["--k", "-0.8", "--b", "0.5"]),
    ("negative mass", ["--m", "-2", "--b", "3"]),
    ("b = 1e200: g^2 beyond a double", ["--b", "1e200", "--x0", "1", "--v0", "0"]),
    ("b = 1e200 from v0", ["--b", "1e200", "--x0", "1e10", "--v0", "-3"]),
    ("m = 1e-300: g^2 beyond a double", ["--m", "1e-300", "--x0", "1", "--v0", "0"]),
    ("m = 1e-310, subnormal", ["--m", "1e-310", "--x0", "1", "--v0", "0.5"]),
    ("friction, start-up values", ["--damping", "2"]),
    ("friction from rest, stops", ["--damping", "2", "--b", "0.05", "--x0", "1", "--v0", "0"]),
    ("friction, stuck from the start", ["--damping", "2", "--x0", "0.1", "--v0", "0"]),
    ("friction pushing (b < 0)", ["--damping", "2", "--b", "-0.02", "--x0", "0.3"]),
    ("friction, 49 408 half swings",
     ["--damping", "2", "--m", "1", "--k", "1e6", "--b", "1e-9", "--dt", "0.78"]),
    ("friction, 5 000 half swings that stop",
     ["--damping", "2", "--m", "1", "--k", "1e6", "--b", "100", "--dt", "0.5", "--x0", "1", "--v0", "0"]),
]

START = {"--m": "2.0", "--k": "0.8", "--b": "0.1", "--x0": "0.0", "--v0": "0.8",
         "--damping": "1"}


def Reference(t, m, k, c, x0, v0):
    """x(t), v(t) of m x'' + c x' + k x = 0, from x0 and v0, in 60 digits."""
    g = c / (2 * m)
    q = k / m - g * g
    if q > 0:
        w = mpmath.sqrt(q)
        C, S, dS = mpmath.cos(w * t), mpmath.sin(w * t) / w, mpmath.cos(w * t)
        dC = -q * S
    elif q < 0:
        # The roots -g -+ s, the larger one first, the other from their
        # product k/m: at b = 1e200 e^(-g t) cosh(s t) would take the
        # difference of two exponents of 1e198 even in 60 digits.
        s = mpmath.sqrt(-q)
        big = -g - s if g >= 0 else -g + s
        small = (k / m) / big
        A = (v0 - big * x0) / (small - big)
        B = (small * x0 - v0) / (small - big)
        x = A * mpmath.exp(small * t) + B * mpmath.exp(big * t)
        v = A * small * mpmath.exp(small * t) + B * big * mpmath.exp(big * t)
        return x, v
    else:
        C, S, dC, dS = mpf(1), t, mpf(0), mpf(1)
    decay = mpmath.exp(-g * t)
    lift = v0 + g * x0
    x = decay * (x0 * C + lift * S)
    v = -g * x + decay * (x0 * dC + lift * dS)
    return x, v


def FrictionReference(times, m, k, b, x0, v0):
    """x(t), v(t) of m x'' = -k x - b sign(v), at the increasing times, in
    60 digits: half swing after half swing, each a harmonic swing about
    -b sign(v) / k up to its turning point; at rest the mass moves only
    where k |x| exceeds b."""
    w = mpmath.sqrt(k / m)
    start, x, v = mpf(0), x0, v0
    s = mpmath.sign(v) if v != 0 else (-mpmath.sign(x) if k * abs(x) > b else 0)
    samples = []
    for t in times:
        while s != 0:
            c = -b * s / k
            phase = mpmath.atan2(v / w, x - c)
            end = start + (phase if phase > 0 else phase + mpmath.pi) / w
            if t <= end:
                break
            x, v, start = c + s * mpmath.sqrt((x - c) ** 2 + (v / w) ** 2), mpf(0), end
            s = -mpmath.sign(x) if k * abs(x) > b else 0
        if s == 0:
            samples.append((x, mpf(0)))
            continue
        c, tau = -b * s / k, t - start
        samples.append((c + (x - c) * mpmath.cos(w * tau) + v / w * mpmath.sin(w * tau),
                        -(x - c) * w * mpmath.sin(w * tau) + v * mpmath.cos(w * tau)))
    return samples


def Check(tool, what, options):
    values = dict(START)
    for name, value in zip(options[::2], options[1::2]):
        values[name] = value
    run = subprocess.run([tool, "--exact", *options], capture_output=True, text=True,
                         check=True)
    rows = [line.split(",") for line in run.stdout.splitlines()[1:]]
    m, k, b, x0, v0 = (mpf(float(values[n])) for n in ("--m", "--k", "--b", "--x0", "--v0"))
    times = [mpf(float(row[1])) for row in rows]
    if values["--damping"] == "2":
        expected = FrictionReference(times, m, k, b, x0, v0)
    else:
        c = b if values["--damping"] == "1" else mpf(0)
        expected = [Reference(t, m, k, c, x0, v0) for t in times]
    failures = []
    for column, name in ((9, "x_exact"), (10, "v_exact")):
        want = [pair[column - 9] for pair in expected]
        scale = max(abs(value) for value in want)
        for row, value in zip(rows, want):
            got = mpf(float(row[column]))
            allowed = TOLERANCE * max(abs(value), scale * 1e-4)
            if not abs(got - value) <= allowed:
                failures.append(f"{what}: point {row[0]}, t = {row[1]}: {name} = {row[column]},"
                                f" reference {mpmath.nstr(value, 17)}")
    return failures


def main():
    failures = []
    for what, options in CASES:
        failures += Check(sys.argv[1], what, options)
    for line in failures[:20]:
        print(line)
    if failures:
        print(f"{len(failures)} values off by more than {TOLERANCE} relative")
        return 1
    print(f"{len(CASES)} tables agree with the reference within {TOLERANCE} relative")
    return 0


if __name__ == "__main__":
    sys.exit(main())
