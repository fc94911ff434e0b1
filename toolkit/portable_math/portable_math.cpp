// portable_math.cpp: the elementary functions by argument reduction and
// polynomials, every step an IEEE operation whose result is defined to the
// bit (the build turns contraction into fused multiply-adds off). The
// reductions split constants into parts whose products with the quotient
// are exact, as the classic public-domain mathematical libraries do; the
// polynomials are Taylor series taken far enough that their truncation
// stays below a hundredth of the last place.
#include "toolkit/portable_math/portable_math.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

// ln 2 split so that k * Ln2Hi is exact for |k| < 2^21.
constexpr double Ln2Hi = 0x1.62e42fee00000p-1;
constexpr double Ln2Lo = 0x1.a39ef35793c76p-33;
constexpr double InvLn2 = 0x1.71547652b82fep+0;
constexpr double Log10Of2Hi = 0x1.34413509f6000p-2; // k * hi exact for |k| < 2^13
constexpr double Log10Of2Lo = 0x1.9fef311f12b36p-42;
constexpr double InvLn10 = 0x1.bcb7b1526e50ep-2;
constexpr double Sqrt2 = 0x1.6a09e667f3bcdp+0;

// pi/2 in 33-bit parts (n * part exact for n < 2^20) and their tails.
constexpr double PiOver2Part1 = 0x1.921fb54400000p+0;
constexpr double PiOver2Tail1 = 0x1.0b4611a626331p-34;
constexpr double PiOver2Part2 = 0x1.0b4611a600000p-34;
constexpr double PiOver2Tail2 = 0x1.3198a2e037073p-69;
constexpr double PiOver2Part3 = 0x1.3198a2e000000p-69;
constexpr double PiOver2Tail3 = 0x1.b839a252049c1p-104;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double PiOver2Hi = 0x1.921fb54442d18p+0;
constexpr double PiOver2Lo = 0x1.1a62633145c07p-54;
constexpr double PiOver4 = 0x1.921fb54442d18p-1;
constexpr double PiHi = 0x1.921fb54442d18p+1;
constexpr double PiLo = 0x1.1a62633145c07p-53;
// Below this the medium reduction's quotient has at most 20 bits.
constexpr double MediumReductionLimit = 0x1p20 * PiOver2Hi;

// The first 1 280 bits of 2/pi after the binary point, for reducing the
// largest arguments.
constexpr std::array<uint64_t, 20> TwoOverPiBits = {
    0xa2f9836e4e441529ull, 0xfc2757d1f534ddc0ull, 0xdb6295993c439041ull, 0xfe5163abdebbc561ull,
    0xb7246e3a424dd2e0ull, 0x06492eea09d1921cull, 0xfe1deb1cb129a73eull, 0xe88235f52ebb4484ull,
    0xe99c7026b45f7e41ull, 0x3991d639835339f4ull, 0x9c845f8bbdf9283bull, 0x1ff897ffde05980full,
    0xef2f118b5a0a6d1full, 0x6d367ecf27cb09b7ull, 0x4f463f669e5fea2dull, 0x7527bac7ebe5f17bull,
    0x3d0739f78a5292eaull, 0x6bfb5fb11f8d5d08ull, 0x56033046fc7b6babull, 0xf0cfbc209af4361dull};

// exp's rational kernel: r (e^r + 1) / (e^r - 1) = 2 + P(r^2) r^2.
constexpr double ExpP1 = 1.66666666666666019037e-01;
constexpr double ExpP2 = -2.77777777770155933842e-03;
constexpr double ExpP3 = 6.61375632143793436117e-05;
constexpr double ExpP4 = -1.65339022054652515390e-06;
constexpr double ExpP5 = 4.13813679705723846039e-08;

// n! is exact in a double up to 22!.
constexpr double Factorial(int n)
{
    return n <= 1 ? 1.0 : n * Factorial(n - 1);
}
constexpr double InverseFactorial(int n)
{
    return 1.0 / Factorial(n);
}

// The series' coefficients, made once by the compiler: 1/n!, 2/(2n+1), 1/(2n+1).
template <typename Term>
constexpr std::array<double, 23> Coefficients(Term term)
{
    std::array<double, 23> table{};
    for (int n = 0; n < 23; ++n) table[n] = term(n);
    return table;
}
constexpr auto InverseFactorials = Coefficients([](int n) { return InverseFactorial(n); });
constexpr auto TwoOverOdd = Coefficients([](int n) { return 2.0 / (2 * n + 1); });
constexpr auto OneOverOdd = Coefficients([](int n) { return 1.0 / (2 * n + 1); });

// A double's bits and back (the page's C++ library has no std::bit_cast).
uint64_t BitsOf(double x)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

double DoubleOf(uint64_t bits)
{
    double x = 0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

int BiasedExponent(double x)
{
    return static_cast<int>((BitsOf(x) >> 52) & 0x7ff);
}

// 2^k for -1022 <= k <= 1023.
double TwoTo(int k)
{
    return DoubleOf(static_cast<uint64_t>(k + 1023) << 52);
}

// y * 2^k rounded once, as one multiplication would round it, for
// -2022 <= k <= 2046.
double Scale(double y, int k)
{
    if (k > 1023) return (y * TwoTo(1023)) * TwoTo(k - 1023);
    if (k < -1022) return (y * TwoTo(k + 1000)) * TwoTo(-1000); // the first step exact
    return y * TwoTo(k);
}

// The exact product a * b as p + e (Dekker: no fused multiply-add needed).
void Split(double a, double& hi, double& lo)
{
    const double t = 134217729.0 * a; // 2^27 + 1
    hi = t - (t - a);
    lo = a - hi;
}

// The exact sum a + b as s + e.
void TwoSum(double a, double b, double& s, double& e)
{
    s = a + b;
    const double bPart = s - a;
    e = (a - (s - bPart)) + (b - bPart);
}

void TwoProduct(double a, double b, double& p, double& e)
{
    p = a * b;
    double ah = 0, al = 0, bh = 0, bl = 0;
    Split(a, ah, al);
    Split(b, bh, bl);
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// ---------------------------------------------------------------- sin, cos

// An argument as n quarter turns plus hi + lo, |hi + lo| <= pi/4 (about).
struct Reduced {
    int quarterTurns;
    double hi, lo;
};

Reduced ReduceMedium(double a)
{
    const double quotient = std::floor(a * TwoOverPi + 0.5);
    double r = a - quotient * PiOver2Part1; // exact: the two are close
    double w = quotient * PiOver2Tail1;
    double hi = r - w;
    const int exponent = BiasedExponent(a);
    // Where the first part cancelled many bits, take the next parts too.
    if (exponent - BiasedExponent(hi) > 16) {
        double t = r;
        w = quotient * PiOver2Part2;
        r = t - w;
        w = quotient * PiOver2Tail2 - ((t - r) - w);
        hi = r - w;
        if (exponent - BiasedExponent(hi) > 49) {
            t = r;
            w = quotient * PiOver2Part3;
            r = t - w;
            w = quotient * PiOver2Tail3 - ((t - r) - w);
            hi = r - w;
        }
    }
    return {static_cast<int>(quotient), hi, (r - hi) - w};
}

// The 64 bits of 2/pi from bit `first` on (bit 1 is the first after the
// point; bits before it are 0).
uint64_t TwoOverPiFrom(int first)
{
    const int position = first - 1;
    if (position <= -64) return 0;
    if (position < 0) return TwoOverPiBits[0] >> -position;
    const int word = position / 64, shift = position % 64;
    uint64_t bits = TwoOverPiBits[word] << shift;
    if (shift != 0) bits |= TwoOverPiBits[word + 1] >> (64 - shift);
    return bits;
}

// a * 2/pi for the largest a by exact integer arithmetic: a = m 2^e, and
// only the bits of 2/pi from e - 1 on change a * 2/pi modulo 4.
Reduced ReduceLarge(double a)
{
    using Wide = unsigned __int128;
    const uint64_t bits = BitsOf(a);
    const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int e = static_cast<int>(bits >> 52) - 1075, first = e - 1;
    // a * 2/pi mod 4 = m * F / 2^190, F the 192 bits of 2/pi from `first`.
    const Wide low = static_cast<Wide>(m) * TwoOverPiFrom(first + 128);
    const Wide middle = static_cast<Wide>(m) * TwoOverPiFrom(first + 64) + (low >> 64);
    const Wide high = static_cast<Wide>(m) * TwoOverPiFrom(first) + (middle >> 64);
    int quarterTurns = static_cast<int>((high >> 62) & 3);
    // The 128 bits of the fraction under the quarter turns.
    Wide fraction = (static_cast<Wide>(static_cast<uint64_t>(high) & ((uint64_t{1} << 62) - 1)) << 66) |
                    (static_cast<Wide>(static_cast<uint64_t>(middle)) << 2) |
                    (static_cast<uint64_t>(low) >> 62);
    bool negative = false;
    if (fraction >> 127) { // past half a quarter turn: the next one, less
        ++quarterTurns;
        fraction = ~fraction + 1;
        negative = true;
    }
    const double head = static_cast<double>(fraction);
    const Wide headBits = static_cast<Wide>(head);
    const double tail = headBits <= fraction ? static_cast<double>(fraction - headBits)
                                             : -static_cast<double>(headBits - fraction);
    const double fractionHi = head * 0x1p-128, fractionLo = tail * 0x1p-128;
    double hi = 0, lo = 0;
    TwoProduct(fractionHi, PiOver2Hi, hi, lo);
    lo += fractionHi * PiOver2Lo + fractionLo * PiOver2Hi;
    const double sum = hi + lo;
    lo -= sum - hi;
    return {quarterTurns, negative ? -sum : sum, negative ? -lo : lo};
}

Reduced Reduce(double x)
{
    const double a = std::fabs(x);
    Reduced reduced = a < MediumReductionLimit ? ReduceMedium(a) : ReduceLarge(a);
    if (x < 0) reduced = {-reduced.quarterTurns, -reduced.hi, -reduced.lo};
    return reduced;
}

// sin(x + y) for |x + y| <= pi/4, y a tail far below x.
double SinKernel(double x, double y)
{
    const double z = x * x, v = z * x;
    double r = InverseFactorial(17);
    r = -InverseFactorial(15) + z * r;
    r = InverseFactorial(13) + z * r;
    r = -InverseFactorial(11) + z * r;
    r = InverseFactorial(9) + z * r;
    r = -InverseFactorial(7) + z * r;
    r = InverseFactorial(5) + z * r;
    return x - ((z * (0.5 * y - v * r) - y) - v * -InverseFactorial(3));
}

// cos(x + y) for |x + y| <= pi/4.
double CosKernel(double x, double y)
{
    const double z = x * x;
    double r = -InverseFactorial(18);
    r = InverseFactorial(16) + z * r;
    r = -InverseFactorial(14) + z * r;
    r = InverseFactorial(12) + z * r;
    r = -InverseFactorial(10) + z * r;
    r = InverseFactorial(8) + z * r;
    r = -InverseFactorial(6) + z * r;
    r = z * (InverseFactorial(4) + z * r);
    const double half = 0.5 * z, w = 1.0 - half;
    return w + (((1.0 - w) - half) + (z * r - x * y));
}

// ------------------------------------------------------------------- atan

// atan(t) - t for |t| <= 7/16 as -t * (z * q), z = t^2.
double AtanSeries(double t)
{
    const double z = t * t;
    double q = 0;
    for (int k = 22; k >= 1; --k) q = OneOverOdd[k] - z * q;
    return t * (z * q);
}

double Atan(double x)
{
    constexpr std::array<double, 4> Hi = {0x1.dac670561bb4fp-2, 0x1.921fb54442d18p-1, 0x1.f730bd281f69bp-1,
                                          0x1.921fb54442d18p+0};
    constexpr std::array<double, 4> Lo = {0x1.a2b7f222f65e2p-56, 0x1.1a62633145c07p-55, 0x1.007887af0cbbdp-56,
                                          0x1.1a62633145c07p-54};
    const double a = std::fabs(x);
    if (std::isnan(x)) return x + x;
    if (a >= 0x1p66) return std::copysign(Hi[3] + Lo[3], x);
    if (a < 0x1p-27) return x;
    if (a < 7.0 / 16) return x - AtanSeries(x);
    int range = 0;
    double t = 0;
    if (a < 11.0 / 16) {
        range = 0;
        t = (2.0 * a - 1.0) / (2.0 + a);
    } else if (a < 19.0 / 16) {
        range = 1;
        t = (a - 1.0) / (a + 1.0);
    } else if (a < 39.0 / 16) {
        range = 2;
        t = (a - 1.5) / (1.0 + 1.5 * a);
    } else {
        range = 3;
        t = -1.0 / a;
    }
    const double z = Hi[range] - ((AtanSeries(t) - Lo[range]) - t);
    return std::copysign(z, x);
}

// x = 2^k m with m in (sqrt 2 / 2, sqrt 2], for x positive and finite.
double Normalise(double x, int& k)
{
    k = 0;
    if (x < 0x1p-1022) { // subnormal
        x *= 0x1p54;
        k = -54;
    }
    const uint64_t bits = BitsOf(x);
    k += static_cast<int>(bits >> 52) - 1023;
    double m = DoubleOf((bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1023} << 52));
    if (m > Sqrt2) {
        m *= 0.5;
        ++k;
    }
    return m;
}

// a *= b, each a number in two parts (hi + lo).
void MultiplyInTwoParts(double& aHi, double& aLo, double bHi, double bLo)
{
    double p = 0, e = 0;
    TwoProduct(aHi, bHi, p, e);
    e += aHi * bLo + aLo * bHi;
    aHi = p + e;
    aLo = e - (aHi - p);
}

// x^n as hi + lo, n > 0, by squaring.
void IntegerPower(double x, unsigned n, double& hi, double& lo)
{
    hi = 1;
    lo = 0;
    double baseHi = x, baseLo = 0;
    for (; n != 0; n >>= 1) {
        if (n & 1) MultiplyInTwoParts(hi, lo, baseHi, baseLo);
        if (n > 1) MultiplyInTwoParts(baseHi, baseLo, baseHi, baseLo);
    }
}

// 2 atanh(s) / s - 2 = 2 s^2 / 3 + 2 s^4 / 5 + ..., for |s| < 0.172.
double AtanhSeries(double z)
{
    double series = 0;
    for (int n = 10; n >= 1; --n) series = TwoOverOdd[n] + z * series;
    return z * series;
}

// log x as hi + lo to about 2^-60 of it, for x positive and finite.
void LogInTwoParts(double x, double& hi, double& lo)
{
    int k = 0;
    const double f = Normalise(x, k) - 1.0;        // exact
    const double u = 2.0 + f, uLo = f - (u - 2.0); // 2 + f = u + uLo exactly
    const double s = f / u;
    double su = 0, suError = 0;
    TwoProduct(s, u, su, suError);
    const double sLo = (((f - su) - suError) - s * uLo) / u; // f / (2 + f) - s
    const double tail = s * AtanhSeries(s * s) + 2.0 * sLo;
    double sum = 0, sumError = 0; // log = k ln 2 + 2 s + tail
    TwoSum(k * Ln2Hi, 2.0 * s, sum, sumError);
    const double rest = sumError + (tail + k * Ln2Lo);
    hi = sum + rest;
    lo = rest - (hi - sum);
}

} // namespace

double PortableExp(double x)
{
    if (std::isnan(x)) return x + x;
    if (x > 709.782712893383973096) return Infinity; // beyond the largest double
    if (x < -745.13321910194110842) return 0.0;      // below half the least subnormal
    if (std::fabs(x) < 0x1p-54) return 1.0 + x;
    const double k = std::floor(x * InvLn2 + 0.5);
    const double hi = x - k * Ln2Hi; // exact
    const double lo = k * Ln2Lo;
    const double r = hi - lo;
    const double t = r * r;
    const double c = r - t * (ExpP1 + t * (ExpP2 + t * (ExpP3 + t * (ExpP4 + t * ExpP5))));
    const double y = 1.0 - ((lo - (r * c) / (2.0 - c)) - hi);
    return Scale(y, static_cast<int>(k));
}

double PortableExpm1(double x)
{
    const double a = std::fabs(x);
    if (a < 0x1p-54) return x; // also +-0
    // Away from 0, e^x - 1 loses little (e^x >= 2 or 1 - e^x >= 1/2).
    if (!(a <= 0.7)) return PortableExp(x) - 1.0;
    double q = InverseFactorial(19);
    for (int n = 18; n >= 2; --n) q = InverseFactorials[n] + x * q;
    return x + (x * x) * q;
}

double PortableLog(double x)
{
    if (std::isnan(x)) return x + x;
    if (x < 0) return NotANumber;
    if (x == 0) return -Infinity;
    if (x == Infinity) return x;
    int k = 0;
    const double m = Normalise(x, k);
    // log(1 + f) = 2 atanh(s) = 2 s + s R, s = f / (2 + f), R a series in s^2.
    const double f = m - 1.0; // exact
    const double s = f / (2.0 + f);
    const double R = AtanhSeries(s * s), halfSquare = 0.5 * f * f;
    if (k == 0) return f - (halfSquare - s * (halfSquare + R));
    const double dk = k;
    return dk * Ln2Hi - ((halfSquare - (s * (halfSquare + R) + dk * Ln2Lo)) - f);
}

double PortableLog10(double x)
{
    if (!(x > 0) || x == Infinity || x < 0x1p-1022) return PortableLog(x) * InvLn10;
    // x = 2^k m, m in [1, 2) (or [1/2, 1) below 1, so that k * log10(2) and
    // the mantissa's part have one sign).
    const uint64_t bits = BitsOf(x);
    int k = static_cast<int>(bits >> 52) - 1023;
    const int below = k < 0 ? 1 : 0;
    const double m =
        DoubleOf((bits & ((uint64_t{1} << 52) - 1)) | (static_cast<uint64_t>(1023 - below) << 52));
    k += below;
    const double dk = k;
    const double result = (dk * Log10Of2Lo + InvLn10 * PortableLog(m)) + dk * Log10Of2Hi;
    // The powers of ten a double holds exactly have their exact logarithm.
    const double rounded = std::floor(result + 0.5);
    if (std::fabs(result - rounded) < 1e-14 && rounded >= 0 && rounded <= 22) {
        double power = 1;
        for (int n = 0; n < static_cast<int>(rounded); ++n) power *= 10;
        if (power == x) return rounded;
    }
    return result;
}

double PortableSin(double x)
{
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) <= PiOver4) return std::fabs(x) < 0x1p-27 ? x : SinKernel(x, 0);
    const Reduced r = Reduce(x);
    switch (r.quarterTurns & 3) {
        case 0: return SinKernel(r.hi, r.lo);
        case 1: return CosKernel(r.hi, r.lo);
        case 2: return -SinKernel(r.hi, r.lo);
        default: return -CosKernel(r.hi, r.lo);
    }
}

double PortableCos(double x)
{
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) <= PiOver4) return std::fabs(x) < 0x1p-27 ? 1.0 : CosKernel(x, 0);
    const Reduced r = Reduce(x);
    switch (r.quarterTurns & 3) {
        case 0: return CosKernel(r.hi, r.lo);
        case 1: return -SinKernel(r.hi, r.lo);
        case 2: return -CosKernel(r.hi, r.lo);
        default: return SinKernel(r.hi, r.lo);
    }
}

double PortableAtan2(double y, double x)
{
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (x == 1.0) return Atan(y);
    const bool yNegative = std::signbit(y), xNegative = std::signbit(x);
    if (y == 0) return xNegative ? std::copysign(PiHi, y) : y;
    if (x == 0) return std::copysign(PiOver2Hi, y);
    if (std::isinf(x)) {
        if (std::isinf(y)) return std::copysign(xNegative ? 3 * PiOver4 : PiOver4, y);
        return xNegative ? std::copysign(PiHi, y) : std::copysign(0.0, y);
    }
    if (std::isinf(y)) return std::copysign(PiOver2Hi, y);
    const int exponentGap = BiasedExponent(y) - BiasedExponent(x);
    double z = 0;
    if (exponentGap > 60)
        z = PiOver2Hi + 0.5 * PiLo; // |y/x| beyond 2^60
    else if (xNegative && exponentGap < -60)
        z = 0.0;
    else
        z = Atan(std::fabs(y / x));
    if (!xNegative) return yNegative ? -z : z;
    const double fromPi = PiHi - (z - PiLo);
    return yNegative ? -fromPi : fromPi;
}

double PortableHypot(double x, double y)
{
    if (std::isinf(x) || std::isinf(y)) return Infinity;
    if (std::isnan(x) || std::isnan(y)) return NotANumber;
    double a = std::fabs(x), b = std::fabs(y);
    if (a < b) std::swap(a, b);
    if (b == 0) return a;
    const double ratio = b / a;
    return a * std::sqrt(1.0 + ratio * ratio);
}

double PortablePow(double x, double y)
{
    if (y == 0 || x == 1.0) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (std::isinf(y)) {
        const double a = std::fabs(x);
        if (a == 1.0) return 1.0;
        return (a < 1.0) == (y > 0) ? 0.0 : Infinity;
    }
    const bool integer = y == std::floor(y);
    if (std::signbit(x)) {
        if (!integer) return x == 0 || std::isinf(x) ? PortablePow(-x, y) : NotANumber;
        const double magnitude = PortablePow(-x, y);
        return std::fmod(y, 2.0) != 0 ? -magnitude : magnitude;
    }
    if (x == 0) return y > 0 ? 0.0 : Infinity;
    if (std::isinf(x)) return y > 0 ? Infinity : 0.0;
    // Small integer powers by squaring in two parts: exact wherever the
    // result is, within the range where no part leaves the normal doubles.
    const int binaryExponent = BiasedExponent(x) - 1022;
    if (integer && std::fabs(y) <= 64 && std::fabs(y) * std::abs(binaryExponent) < 900 &&
        BiasedExponent(x) != 0) {
        double hi = 0, lo = 0;
        IntegerPower(x, static_cast<unsigned>(std::fabs(y)), hi, lo);
        if (y > 0) return hi;
        const double q = 1.0 / hi; // 1 / (hi + lo) to the last place
        double p = 0, pError = 0;
        TwoProduct(q, hi, p, pError);
        return q + q * (((1.0 - p) - pError) - q * lo);
    }
    // e^(y log x) with y log x in two parts: one part alone would lose
    // |y log x| units in the last place.
    double logHi = 0, logLo = 0;
    LogInTwoParts(x, logHi, logLo);
    if (std::fabs(y) > 0x1p900) return PortableExp(y * logHi); // far beyond the range: 0 or infinity
    double productHi = 0, productLo = 0;
    TwoProduct(y, logHi, productHi, productLo);
    productLo += y * logLo;
    if (!std::isfinite(productHi) || std::fabs(productHi) > 800) return PortableExp(productHi);
    const double power = PortableExp(productHi);
    return power + power * productLo;
}
