// The portable elementary functions: within one unit in the last place of
// the true value at some 3 000 points (make_reference.py's, near the hard
// cases too), the special values as the C library gives them, the exact
// cases exact, and a digest of a sweep of results, the same on every
// machine the tests run on (here, and the Windows build under wine).
#include "toolkit/portable_math/portable_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

// The values index names and worst in the one-ulp test: a new function needs its name at the same
// place there, and the counts of 9 raised.
enum class Function { Exp, Expm1, Log, Log10, Sin, Cos, Atan2, Hypot, Pow };

// For a function of one argument y is not used; for Atan2, x is the first argument, the ordinate.
struct Point {
    Function function;
    double x, y, expected;
};

const std::vector<Point> References = {
#include "reference.inc"
};

double Evaluate(Function function, double x, double y)
{
    switch (function) {
        case Function::Exp: return PortableExp(x);
        case Function::Expm1: return PortableExpm1(x);
        case Function::Log: return PortableLog(x);
        case Function::Log10: return PortableLog10(x);
        case Function::Sin: return PortableSin(x);
        case Function::Cos: return PortableCos(x);
        case Function::Atan2: return PortableAtan2(x, y);
        case Function::Hypot: return PortableHypot(x, y);
        case Function::Pow: return PortablePow(x, y);
    }
    // Reached only by a value outside the enumeration. A NaN's bits lie far from those of a finite
    // number, so the one-ulp check would fail.
    return NAN;
}

// Doubles between a and b, counting across zero.
int64_t UlpsApart(double a, double b)
{
    // The bits of positive doubles, read as integers, rise with the value, but those of negative
    // ones rise as the value falls. Subtracting from the minimum mirrors them: -0.0 becomes 0,
    // like 0.0, and the smallest negative subnormal -1, so it is 2 from the smallest positive one.
    const auto ordered = [](double v) {
        const auto bits = std::bit_cast<int64_t>(v);
        return bits < 0 ? std::numeric_limits<int64_t>::min() - bits : bits;
    };
    return std::llabs(ordered(a) - ordered(b));
}

TEST(PortableMath, WithinOneUlpOfTheTrueValue)
{
    const char* names[] = {"Exp", "Expm1", "Log", "Log10", "Sin", "Cos", "Atan2", "Hypot", "Pow"};
    int worst[9] = {};
    for (const Point& point : References) {
        const double actual = Evaluate(point.function, point.x, point.y);
        const int64_t ulps = UlpsApart(actual, point.expected);
        const int index = static_cast<int>(point.function);
        // Capped before the cast, since a distance beyond the range of int could otherwise wrap to
        // a small or negative number and hide the worst case.
        worst[index] = std::max(worst[index], static_cast<int>(std::min<int64_t>(ulps, 1 << 30)));
        EXPECT_LE(ulps, 1) << names[index] << "(" << std::hexfloat << point.x << ", " << point.y
                           << ") = " << actual << ", true " << point.expected;
    }
    // Puts the largest error of each function in the test report, also when the test passes.
    for (int i = 0; i < 9; ++i) RecordProperty(names[i], worst[i]);
}

TEST(PortableMath, SpecialValuesAsTheCLibraryGivesThem)
{
    const double inf = std::numeric_limits<double>::infinity(),
                 nan = std::numeric_limits<double>::quiet_NaN();
    const double special[] = {0.0, -0.0, inf, -inf, nan};
    // 710 is just past the overflow of exp (about 709.8) and -746 just past its underflow to zero.
    // The odd, even and fractional numbers take pow through its different rules for signed zeros
    // and infinities.
    const double ordinary[] = {1.0, -1.0, 2.0, -2.0, 0.5, -0.5, 3.0, -3.0, 1e-310, 710.0, -746.0};
    // Comparing bits tells -0.0 from 0.0, which == would not; a NaN matches any other, whatever
    // its sign and payload.
    const auto same = [](double a, double b) {
        return std::isnan(a) ? std::isnan(b) : std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
    };
    for (double x : {0.0, -0.0, inf, -inf, nan, 710.0, -746.0, -1.0}) {
        EXPECT_TRUE(same(PortableExp(x), std::exp(x))) << "exp " << x;
        EXPECT_TRUE(same(PortableExpm1(x), std::expm1(x))) << "expm1 " << x;
        EXPECT_TRUE(same(PortableLog(x), std::log(x))) << "log " << x;
        EXPECT_TRUE(same(PortableLog10(x), std::log10(x))) << "log10 " << x;
    }
    for (double x : special) {
        EXPECT_TRUE(same(PortableSin(x), std::sin(x))) << "sin " << x;
        EXPECT_TRUE(same(PortableCos(x), std::cos(x))) << "cos " << x;
        for (double y : ordinary) {
            // Both orders, because pow and atan2 treat their arguments differently: pow(0, 2) is 0
            // but pow(2, 0) is 1.
            for (auto [a, b] : {std::pair{x, y}, std::pair{y, x}}) {
                EXPECT_TRUE(same(PortableHypot(a, b), std::hypot(a, b))) << "hypot " << a << " " << b;
                EXPECT_TRUE(same(PortablePow(a, b), std::pow(a, b))) << "pow " << a << " " << b;
                EXPECT_TRUE(same(PortableAtan2(a, b), std::atan2(a, b))) << "atan2 " << a << " " << b;
            }
        }
        for (double y : special) {
            EXPECT_TRUE(same(PortableHypot(x, y), std::hypot(x, y))) << "hypot " << x << " " << y;
            EXPECT_TRUE(same(PortablePow(x, y), std::pow(x, y))) << "pow " << x << " " << y;
            EXPECT_TRUE(same(PortableAtan2(x, y), std::atan2(x, y))) << "atan2 " << x << " " << y;
        }
    }
}

TEST(PortableMath, ExactWhereTheTrueValueIsADouble)
{
    // 10^22 is the last power of ten that a double holds exactly, so up to there the repeated
    // product has no rounding error.
    double power = 1;
    for (int n = 0; n <= 22; ++n, power *= 10) {
        EXPECT_EQ(PortableLog10(power), n);
        EXPECT_EQ(PortablePow(10, n), power);
        // As power is exact, 1 / power is the correctly rounded value; a result one ulp off fails
        // here though the reference test would accept it.
        EXPECT_EQ(PortablePow(10, -n), 1 / power) << n;
    }
    EXPECT_EQ(PortableExp(0), 1);
    EXPECT_EQ(PortableLog(1), 0);
    EXPECT_EQ(PortablePow(2, -1074), 5e-324);
    EXPECT_EQ(PortablePow(-2, 3), -8);
    EXPECT_EQ(PortableHypot(3, 4), 5);
    EXPECT_EQ(PortableAtan2(1, 1), std::atan2(1, 1)); // pi/4 rounded
}

// FNV-1a of the bits of each function at 4 000 points from a fixed sequence.
uint64_t SweepDigest()
{
    uint64_t digest = 14695981039346656037ull, state = 1;
    const auto next = [&state](double low, double high) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits of the state, scaled by 2^-53, give a fraction from 0 up to but not
        // including 1, with no rounding in the conversion.
        return low + (high - low) * static_cast<double>(state >> 11) * 0x1p-53;
    };
    const auto add = [&digest](double v) {
        const auto bits = std::bit_cast<uint64_t>(v);
        // Bytes are taken by shifts, lowest first, so the byte order of the machine does not enter
        // the digest.
        for (int byte = 0; byte < 8; ++byte)
            digest = (digest ^ ((bits >> (8 * byte)) & 0xff)) * 1099511628211ull;
    };
    for (int i = 0; i < 4000; ++i) {
        const double x = next(-50, 50), large = std::ldexp(next(1, 2), static_cast<int>(next(0, 1000)));
        add(PortableExp(x));
        add(PortableExpm1(x / 50));
        add(PortableLog(std::fabs(x) * 1e-3));
        add(PortableLog10(std::fabs(x) * 1e7));
        add(PortableSin(x));
        add(PortableCos(large));
        add(PortableAtan2(x, next(-50, 50)));
        add(PortableHypot(x, next(-50, 50)));
        // The absolute value keeps the base from being negative, where a fractional exponent would
        // give NaN; the results stay below about 1e5.
        add(PortablePow(std::fabs(x), x / 17));
    }
    return digest;
}

TEST(PortableMath, TheSameBitsOnEveryMachine)
{
    // Pins exact bits: a change to a function that stays within one ulp can still alter the
    // digest, and so can reordering the draws or the add calls.
    EXPECT_EQ(SweepDigest(), 0x5bfebdb161fb0840ull) << std::hex << "digest 0x" << SweepDigest();
}

} // namespace
