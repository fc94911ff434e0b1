#!/usr/bin/env python3
"""make_reference.py > reference.inc: the portable functions' test points
with their true values correctly rounded to a double (python3-mpmath at 1300
bits), one C++ initializer a line: {function, x, y, value}. The points
are fixed by a seeded generator, so the file only changes with this script."""
import math
import random

from mpmath import mp, mpf

mp.prec = 1300  # enough for the reduction of sin(1e308)
rng = random.Random(20270102)


def log_uniform(low, high, count, signed=False):
    points = []
    for _ in range(count):
        v = math.exp(rng.uniform(math.log(low), math.log(high)))
        points.append(-v if signed and rng.random() < 0.5 else v)
    return points


def near_quarter_turns(count):
    # Doubles next to multiples of pi/2, where the reduction cancels most.
    points = []
    for n in [1, 2, 3, 4, 5, 6, 7, 8, 10, 100, 1000, 12345, 355, 710, 103993, 1 << 19, 1 << 25]:
        v = float(mp.pi / 2 * n)
        points += [v, math.nextafter(v, 0), math.nextafter(v, math.inf)]
    points += [6381956970095103 * 2.0 ** 797, 5.319372648326541e255, 1e22, 1e300, 1.7976931348623157e308]
    return points[:count]


def hexfloat(v):
    return float(v).hex() if math.isfinite(v) else repr(v)


FUNCTIONS = {
    "Exp": (lambda x, y: mp.exp(x), log_uniform(1e-20, 700, 300, signed=True) + [-745.0, 709.7, 0.5 * math.log(2), -0.34657359027997264]),
    "Expm1": (lambda x, y: mp.expm1(x), log_uniform(1e-20, 40, 300, signed=True) + [0.7, -0.7, 0.6999999999999998]),
    "Log": (lambda x, y: mp.log(x), log_uniform(1e-300, 1e300, 300) + [5e-324, 2.2250738585072014e-308, 0.7071067811865476, 1.4142135623730951, 1.0000000000000002, 0.9999999999999999]),
    "Log10": (lambda x, y: mp.log10(x), log_uniform(1e-300, 1e300, 300) + [0.001, 1e-5, 2.0, 0.5, 999.9999999999999]),
    "Sin": (lambda x, y: mp.sin(x), log_uniform(1e-10, 1e7, 300, signed=True) + log_uniform(1e7, 1e300, 60, signed=True) + near_quarter_turns(60)),
    "Cos": (lambda x, y: mp.cos(x), log_uniform(1e-10, 1e7, 300, signed=True) + log_uniform(1e7, 1e300, 60, signed=True) + near_quarter_turns(60)),
    "Atan2": (lambda x, y: mp.atan2(x, y), None),
    "Hypot": (lambda x, y: mp.sqrt(mpf(x) ** 2 + mpf(y) ** 2), None),
    "Pow": (lambda x, y: mpf(x) ** y, None),
}

pairs = {
    "Atan2": [(rng.uniform(-10, 10) * 10 ** rng.uniform(-5, 5), rng.uniform(-10, 10) * 10 ** rng.uniform(-5, 5)) for _ in range(400)],
    "Hypot": [(rng.uniform(-10, 10) * 10 ** rng.uniform(-150, 150), rng.uniform(-10, 10) * 10 ** rng.uniform(-150, 150)) for _ in range(200)]
             + [(rng.uniform(-10, 10), rng.uniform(-10, 10)) for _ in range(100)],
    "Pow": [(rng.uniform(0.01, 10), rng.uniform(-3, 3)) for _ in range(200)] + [(10.0, float(n)) for n in range(-22, 23)]
           + [(rng.uniform(0.5, 2), float(rng.randint(-40, 40))) for _ in range(60)],
}

print("// Made by make_reference.py: {function, x, y, correctly rounded value}.")
for name, (function, points) in FUNCTIONS.items():
    for x, y in pairs.get(name, [(p, 0.0) for p in points or []]):
        value = function(mpf(x), mpf(y))
        print(f"{{Function::{name}, {hexfloat(x)}, {hexfloat(y)}, {hexfloat(float(value))}}},")
