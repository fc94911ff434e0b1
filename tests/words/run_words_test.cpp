// The run in words: its numbers against readings of the tables made
// another way (turning points from the velocity's sign, maxima for the
// period, the exact motion for the settling), and its sentences whole and
// free of NaN for every law, method and extreme value.
#include "app/words/run_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/model/exact_motion.h"
#include "app/model/model.h"

namespace {

// Every test goes through here. The settings and tables are globals, so a call replaces the run
// before it, and the checks must read the tables before the next call.
void RunWith(const std::function<void()>& set)
{
    // The defaults go in before set(), so a case names only what it changes; the other way round
    // they could overwrite its values.
    SetDefaults();
    set();
    // Comes after set(), so that the start is worked out from the case's own settings, and before
    // the motion that begins from it.
    InitialConditions();
    ComputeMotion();
}

std::string Joined()
{
    std::string text;
    // The line break after each sentence keeps a search for words from matching across two
    // sentences.
    for (const std::string& sentence : DescribeRun()) text += sentence + "\n";
    return text;
}

// The period from the spacing of the maxima of x (above 1 % of the widest swing).
double PeriodFromMaxima()
{
    double widest = 0;
    // The tables count from 1, so the last point is PointCount itself.
    for (int i = 1; i <= PointCount; ++i) widest = std::max(widest, std::fabs(positions[i]));
    std::vector<double> at;
    // Stops one short at both ends because each point is compared with both neighbours. The test
    // is strict on the left only, so a flat top such as 0.9, 1, 1, 0.9 counts once, at its first
    // 1.
    for (int i = 2; i < PointCount; ++i)
        if (positions[i] > positions[i - 1] && positions[i] >= positions[i + 1] &&
            positions[i] > 0.01 * widest) {
            // the vertex of the parabola through the three points
            const double a = positions[i - 1], c = positions[i], e = positions[i + 1];
            // With a = 0.8, c = 1, e = 0.9 the shift is 0.5 * (-0.1) / (-0.3), a sixth of dt
            // towards the higher neighbour. The divisor cannot be 0, since a < c and e <= c.
            at.push_back(times[i] + dt * 0.5 * (a - e) / (a - 2 * c + e));
        }
    // n maxima span n - 1 periods. With fewer than two there is no spacing, and the 0 returned
    // fails the comparison with any real period.
    return at.size() < 2 ? 0 : (at.back() - at.front()) / static_cast<double>(at.size() - 1);
}

// |x| at the turning points (where v changes sign), the largest of each run
// of one sign of x.
std::vector<double> TurningAmplitudes()
{
    std::vector<double> peaks;
    int side = 0;
    for (int i = 1; i < PointCount; ++i) {
        // A run released from rest begins at a turning point, but a velocity going from 0 to below
        // 0 shows no change of sign here, so the first point is tested for itself.
        const bool turns = (velocities[i] > 0) != (velocities[i + 1] > 0) || (i == 1 && velocities[1] == 0);
        if (!turns) continue;
        // The turn lies between two points; the slower of them is the nearer to it.
        const double x =
            std::fabs(velocities[i]) < std::fabs(velocities[i + 1]) ? positions[i] : positions[i + 1];
        // side starts at 0, which s never equals, so the first turn always adds a peak and
        // peaks.back() is not called on an empty list.
        const int s = x > 0 ? 1 : -1;
        if (s == side)
            peaks.back() = std::max(peaks.back(), std::fabs(x));
        else
            peaks.push_back(std::fabs(x)), side = s;
    }
    return peaks;
}

// When the exact motion last leaves 1 % of its widest excursion from its end.
double ExactSettlingTime()
{
    const double end = times[PointCount];
    double xEnd = 0, v = 0, widest = 0, last = 0;
    // The position at the end of the run stands for the resting place, which holds only if the
    // motion has settled by then.
    ExactMotion(end, xEnd, v);
    const int steps = 20000;
    // The widest excursion must be known before the 1 % band can be applied, hence two passes over
    // the same times.
    for (int n = 0; n <= steps; ++n) {
        double x = 0;
        ExactMotion(end * n / steps, x, v);
        widest = std::max(widest, std::fabs(x - xEnd));
    }
    for (int n = 0; n <= steps; ++n) {
        double x = 0;
        ExactMotion(end * n / steps, x, v);
        // No early exit: an oscillation enters and leaves the band many times, and the last time
        // outside it is the one wanted.
        if (std::fabs(x - xEnd) > 0.01 * widest) last = end * n / steps;
    }
    return last;
}

struct SwingCase {
    const char* name;
    std::function<void()> set;
    RunRegime regime;
    AmplitudeFall fall;
};

// The regime follows the law and b, the fall what the amplitudes do: Euler with b = 0 is
// UnderDamped and yet Grows.
const SwingCase SwingCases[] = {
    {"viscous RK4", [] {}, RunRegime::UnderDamped, AmplitudeFall::Factor},
    {"viscous RK2", [] { method = RK2; }, RunRegime::UnderDamped, AmplitudeFall::Factor},
    {"viscous Euler small dt", [] { method = Euler, dt = 0.1; }, RunRegime::UnderDamped,
     AmplitudeFall::Factor},
    {"Euler grows", [] { method = Euler, b = 0; }, RunRegime::UnderDamped, AmplitudeFall::Grows},
    {"no damping RK4", [] { damping = UserDefined; }, RunRegime::NoDamping, AmplitudeFall::Steady},
    {"unknown law", [] { damping = 9; }, RunRegime::NoDamping, AmplitudeFall::Steady},
    {"friction", [] { damping = Friction, b = 0.05, x0 = 1, v0 = 0; }, RunRegime::Friction,
     AmplitudeFall::Amount},
    {"friction Euler", [] { damping = Friction, method = Euler, dt = 0.1; }, RunRegime::Friction,
     AmplitudeFall::Amount},
    {"drag", [] { damping = Drag; }, RunRegime::Drag, AmplitudeFall::Slowing},
    {"drag RK2", [] { damping = Drag, method = RK2, b = 0.3; }, RunRegime::Drag, AmplitudeFall::Slowing},
    {"negative b", [] { b = -0.05; }, RunRegime::UnderDamped, AmplitudeFall::Grows},
};

TEST(RunWords, SwingsAgreeWithMaximaAndTurningPoints)
{
    for (const SwingCase& c : SwingCases) {
        SCOPED_TRACE(c.name);
        RunWith(c.set);
        const RunFacts facts = ReadRunFacts(ModelRunTables());
        // A failed ASSERT ends the whole test, so the cases after this one are not run.
        ASSERT_TRUE(facts.defined);
        EXPECT_EQ(facts.regime, c.regime);
        EXPECT_EQ(facts.fall, c.fall);
        ASSERT_GE(facts.crossings, 2);
        EXPECT_NEAR(facts.period, PeriodFromMaxima(), 0.01 * facts.period);
        EXPECT_NEAR(facts.frequency * facts.period, 1, 1e-12);
        const std::vector<double> peaks = TurningAmplitudes();
        ASSERT_GE(peaks.size(), 2U);
        EXPECT_NEAR(facts.amplitudeStart, peaks.front(), 0.01 * peaks.front());
        EXPECT_NEAR(facts.amplitudeEnd / facts.amplitudeStart, peaks.back() / peaks.front(), 0.01);
        // A share of the starting energy, negative for a loss: from 0.64 to 0.144 is -0.775.
        EXPECT_NEAR(facts.energyChange, (totalEnergies[PointCount] - totalEnergies[1]) / totalEnergies[1],
                    1e-12);
    }
}

// Against the physics: the damped period and factor of the closed form,
// friction's 4F/k a swing and its rest inside |x| <= F/k.
TEST(RunWords, NumbersMatchThePhysics)
{
    RunWith([] { x0 = 1, v0 = 0; });
    RunFacts facts = ReadRunFacts(ModelRunTables());
    // Read after RunWith, so b, m and k are those of the run just made.
    const double gamma = b / (2 * m), omega = std::sqrt(k / m - gamma * gamma), period = 2 * M_PI / omega;
    EXPECT_NEAR(facts.period, period, 0.002 * period);
    EXPECT_NEAR(facts.fallPerSwing, std::exp(-gamma * period), 0.005);

    RunWith([] { damping = Friction, b = 0.05, x0 = 1, v0 = 0, dt = 0.05; });
    facts = ReadRunFacts(ModelRunTables());
    // Under friction fallPerSwing is a length, not the factor checked above. For k = 0.8 it is 4 *
    // 0.05 / 0.8 = 0.25 a swing.
    EXPECT_NEAR(facts.fallPerSwing, 4 * b / k, 0.02 * 4 * b / k);
    EXPECT_NEAR(facts.period, 2 * M_PI / std::sqrt(k / m), 0.01 * facts.period); // friction keeps the period

    // For k = 0.8 friction holds the mass within 0.375 of the centre, and each half swing loses
    // 0.75: 2, -1.25, 0.5, then rest at 0.25.
    RunWith([] { damping = Friction, b = 0.3, x0 = 2, v0 = 0, dt = 0.1; });
    facts = ReadRunFacts(ModelRunTables());
    ASSERT_TRUE(facts.atRest);
    EXPECT_LE(std::fabs(facts.restPosition), b / k * 1.01);
    EXPECT_LT(facts.restTime, times[PointCount]);
    EXPECT_NE(Joined().find("It comes to rest at x = "), std::string::npos) << Joined();
}

TEST(RunWords, ViscousRegimesSettleWithTheExactMotion)
{
    struct Regime {
        const char* name;
        double b;
        RunRegime regime;
    };
    // Critical damping is 2 * sqrt(m * k), here about 2.53, between the 1.0 and 6.0 of the other
    // cases. The literals must match the default mass and spring.
    const double critical = 2 * std::sqrt(2.0 * 0.8);
    for (const Regime& r : {Regime{"under", 1.0, RunRegime::UnderDamped},
                            Regime{"critical", critical, RunRegime::CriticallyDamped},
                            Regime{"over", 6.0, RunRegime::OverDamped}}) {
        SCOPED_TRACE(r.name);
        RunWith([&] { b = r.b, x0 = 1, v0 = 0, dt = 0.15; });
        const RunFacts facts = ReadRunFacts(ModelRunTables());
        EXPECT_EQ(facts.regime, r.regime);
        ASSERT_TRUE(facts.atRest);
        // The tables know the motion only at steps of dt, so the rest time may differ by two of
        // them.
        EXPECT_NEAR(facts.restTime, ExactSettlingTime(), 2 * dt);
        EXPECT_LT(facts.energyChange, -0.9);
    }
}

// The sentences as a reader gets them: the Euler words where Euler gains,
// the damping's share where it loses, whole sentences, the screen's units.
TEST(RunWords, SentencesSayTheRun)
{
    struct Said {
        const char* name;
        std::function<void()> set;
        const char* words;
    };
    // The words are matched exactly, rounded figures and units included, so a change to a default
    // or to the rounding shows up here.
    const Said cases[] = {
        {"default", [] {}, "The energy falls from 0.64 J to 0.144 J: the damping takes 78 % of it."},
        {"Euler", [] { method = Euler; }, "the energy grows by 34 %: Euler's error, not physics."},
        {"period", [] {}, "swings with a period of 9.94 s, a frequency of 0.101 Hz."},
        {"friction", [] { damping = Friction; }, "friction takes 99 % of it as heat."},
        {"RK2 loses without damping", [] { damping = UserDefined, method = RK2, dt = 0.6; },
         "the method's error, not physics."},
        {"over-damped", [] { b = 6; }, "The motion is over-damped"},
        {"no motion", [] { x0 = 0, v0 = 0; }, "It stays at rest at x = 0 m."},
        {"still moving", [] {}, "It is still moving at the end, t = 29.8 s."},
    };
    for (const Said& c : cases) {
        SCOPED_TRACE(c.name);
        RunWith(c.set);
        EXPECT_NE(Joined().find(c.words), std::string::npos) << Joined();
    }
}

TEST(RunWords, ExtremesNeverSayNaN)
{
    struct Extreme {
        const char* name;
        std::function<void()> set;
        const char* words; // "" : any
    };
    const Extreme cases[] = {
        {"mass 0", [] { m = 0; }, "The motion is not defined: the mass is 0."},
        {"mass below 0", [] { m = -1; }, "the mass is below 0"},
        {"overflow", [] { k = 1e300, method = Euler; }, "grow beyond any number"},
        {"time step 0", [] { dt = 0; }, "the time step is 0"},
        {"time step below 0", [] { dt = -0.15; }, ""},
        {"no spring", [] { k = 0; }, "Nothing pulls the mass back"},
        {"negative spring", [] { k = -1; }, "Nothing pulls the mass back"},
        {"huge damping", [] { b = 1e6, method = RK4; }, ""},
        {"tiny values", [] { x0 = 1e-300, v0 = 0; }, ""},
        {"unknown method", [] { method = 9; }, ""},
        {"drag huge v", [] { damping = Drag, v0 = 1e150; }, ""},
    };
    for (const Extreme& c : cases) {
        SCOPED_TRACE(c.name);
        RunWith(c.set);
        const std::vector<std::string> sentences = DescribeRun();
        ASSERT_FALSE(sentences.empty());
        EXPECT_LE(sentences.size(), 4U);
        for (const std::string& s : sentences) {
            EXPECT_EQ(s.back(), '.') << s;
            // Plain substring searches: an ordinary word containing "inf" or "nan", such as
            // "information", would fail too.
            for (const char* bad : {"nan", "inf", "NaN", "Inf"})
                EXPECT_EQ(s.find(bad), std::string::npos) << s;
        }
        if (*c.words) { EXPECT_NE(Joined().find(c.words), std::string::npos) << Joined(); }
    }
}

} // namespace
