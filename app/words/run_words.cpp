// run_words.cpp: the run in words, computed from the tables.
//
// Depends on: the model (app/model/model.h and its table of laws and
// methods) and the translations (toolkit/translation/).
#include "app/words/run_words.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/model/damping_laws.h"
#include "app/model/model.h"
#include "toolkit/portable_math/portable_math.h"
#include "toolkit/translation/translation.h"

// Turns the tables of a run into facts and then into translated sentences. ReadRunFacts first
// rules out runs that cannot be described, then finds the zero crossings, uses them to cut the run
// into half swings, and derives period, amplitude, rest and energy from those. RunSentences picks
// one wording per fact. The tables come in through RunTables, but mass, spring, damping law and
// method are read from the model's globals, in both steps, so these must belong to the same run
// and stay unchanged from reading the facts to wording them.
RunTables ModelRunTables()
{
    return {&times, &positions, &velocities, &totalEnergies, PointCount};
}

// ---------------------------------------------------------------------------
// The facts
// ---------------------------------------------------------------------------
static RunRegime RegimeNow()
{
    // Written as a negated comparison so that a NaN spring constant lands here too, as well as
    // zero and negative ones.
    if (!(k > 0)) return RunRegime::NoSpring;
    switch (damping) {
        case Viscous: {
            // The sign of b² - 4mk decides the regime. With m = 1 and k = 4 the square is 16: b =
            // 1 gives -15, under-damped; b = 4 gives 0, critical; b = 5 gives 9, over-damped.
            const double square = 4 * m * k, discriminant = b * b - square;
            // The tolerance is relative to 4mk, because rounding would rarely leave an exact 0.
            // ReadRunFacts has already turned away masses of 0 or below, so with k above 0 the
            // square is positive.
            if (std::fabs(discriminant) <= 1e-9 * square) return RunRegime::CriticallyDamped;
            return discriminant < 0 ? RunRegime::UnderDamped : RunRegime::OverDamped;
        }
        case Friction: return RunRegime::Friction;
        case Drag: return RunRegime::Drag;
        default: return RunRegime::NoDamping;
    }
}

static int Sign(double value)
{
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

// The first point (1..count) with a value that is not finite, 0 when none.
static int FirstNotFinite(const RunTables& run)
{
    // Points are the outer loop, so the result is the earliest bad point over all four tables, not
    // the first bad one of the first table.
    for (int i = 1; i <= run.count; ++i)
        for (const DataVector* table : {run.times, run.positions, run.velocities, run.energies})
            if (!std::isfinite((*table)[i])) return i;
    return 0;
}

// The zero crossings of x: between two points of opposite signs (zeros in
// between are passed over), the time by linear interpolation, and the
// point after each crossing.
static void FindCrossings(const RunTables& run, std::vector<double>& at, std::vector<int>& after)
{
    const DataVector &t = *run.times, &x = *run.positions;
    // Index of the latest point with x not 0; 0 means none yet, which is free to use because
    // points count from 1.
    int last = 0;
    for (int i = 1; i <= run.count; ++i) {
        // Skipping zeros without moving `last` makes 1, 0, -1 one crossing and 1, 0, 1 none.
        if (Sign(x[i]) == 0) continue;
        if (last != 0 && Sign(x[i]) != Sign(x[last])) {
            // The straight line between the two points meets x = 0 here: from x = 2 at t = 1.0 to
            // x = -1 at t = 1.3 gives 1.0 + 0.3 * 2 / 3 = 1.2. The signs differ, so the divisor
            // cannot be 0.
            at.push_back(t[last] + (t[i] - t[last]) * x[last] / (x[last] - x[i]));
            after.push_back(i);
        }
        last = i;
    }
}

// The turning points' |x|: the largest |x| of each half swing between two
// crossings, and of the parts before the first and after the last where
// the motion turned inside them.
static std::vector<double> FindPeaks(const RunTables& run, const std::vector<int>& after)
{
    const DataVector &x = *run.positions, &v = *run.velocities;
    std::vector<double> peaks;
    // Each part runs from one bound up to, not including, the next. With 100 points and crossings
    // before points 30 and 70 the bounds are 1, 30, 70, 101, giving the parts 1..29, 30..69 and
    // 70..100. The closing bound of count + 1 keeps the last point in.
    std::vector<int> bounds = {1};
    bounds.insert(bounds.end(), after.begin(), after.end());
    bounds.push_back(run.count + 1);
    for (size_t s = 0; s + 1 < bounds.size(); ++s) {
        int top = bounds[s];
        for (int i = bounds[s]; i < bounds[s + 1]; ++i)
            if (std::fabs(x[i]) > std::fabs(x[top])) top = i;
        const bool first = s == 0, lastPart = s + 2 == bounds.size();
        // x and v of opposite signs mean the mass was already on its way to x = 0, so the real
        // turning point lies before the run. A release from rest has v = 0 and is counted.
        if (first && top == 1 && x[1] * v[1] < 0) continue;                // moving inwards from the start
        if (lastPart && top == run.count && x[top] * v[top] > 0) continue; // still moving outwards at the end
        // Without any crossing the whole run is a single part; a widest point at the very start
        // then counts only if the mass was released at rest.
        if (first && lastPart && top == 1 && v[1] != 0) continue;
        peaks.push_back(std::fabs(x[top]));
    }
    return peaks;
}

// Settled: every point from some time on within 1 % of the widest excursion
// from the last position, for at least a tenth of the run.
static void FindRest(const RunTables& run, RunFacts& facts)
{
    const DataVector &t = *run.times, &x = *run.positions;
    const double end = x[run.count];
    double widest = 0;
    for (int i = 1; i <= run.count; ++i) widest = std::max(widest, std::fabs(x[i] - end));
    int from = 1;
    // Searching backwards finds the last point outside the band; the settled stretch begins right
    // after it. The last point differs from itself by 0, so `from` never exceeds count and t[from]
    // stays inside the table.
    for (int i = run.count; i >= 1; --i)
        if (std::fabs(x[i] - end) > 0.01 * widest) {
            from = i + 1;
            break;
        }
    facts.restPosition = end;
    facts.restTime = t[from];
    // Only a run with every x equal gets here with 1: otherwise the widest point itself lies
    // outside its own 1 % band and pushes `from` past it.
    facts.stillThroughout = from == 1;
    // A 10 s run settled since t = 8 is at rest (2 >= 1); settled since t = 9.5 it is not (0.5 <
    // 1). Absolute values let the test hold for time running backwards too.
    facts.atRest = widest == 0 || std::fabs(t[run.count] - t[from]) >= 0.1 * std::fabs(t[run.count] - t[1]);
}

// Needs regime, peaks and both amplitudes already set in facts.
static void FindFall(RunFacts& facts)
{
    const double start = facts.amplitudeStart, end = facts.amplitudeEnd;
    // Neighbouring peaks are half a swing apart, so five peaks span two full swings.
    const double swings = (facts.peaks - 1) / 2.0;
    // Leaving here also keeps the code below from dividing by a zero amplitude, or by zero swings
    // when there is one peak. fallPerSwing then keeps its default 0.
    if (facts.peaks < 2 || start == 0 || std::fabs(end / start - 1) < 0.01) {
        facts.fall = AmplitudeFall::Steady;
        return;
    }
    // The ratio which, applied once per swing, leads from first to last amplitude: from 1 m to
    // 0.25 m over 2 swings it is 0.25 to the power 1/2, or 0.5.
    facts.fallPerSwing = PortablePow(end / start, 1 / swings);
    // Growth is tested before the regime, so a growing run under friction keeps the ratio. A
    // falling one replaces it by metres: from 1 m to 0.6 m over 2 swings is 0.2 m each.
    if (end > start)
        facts.fall = AmplitudeFall::Grows;
    else if (facts.regime == RunRegime::Friction)
        facts.fall = AmplitudeFall::Amount, facts.fallPerSwing = (start - end) / swings;
    else if (facts.regime == RunRegime::Drag)
        facts.fall = AmplitudeFall::Slowing;
    else
        facts.fall = AmplitudeFall::Factor;
}

// The early exits come in a fixed order: mass before the regime is worked out, finite values
// before any comparison of them, and a time span before periods are measured. Each exit leaves the
// other facts at their defaults, with undefinedWhy already translated.
RunFacts ReadRunFacts(const RunTables& run)
{
    RunFacts facts;
    if (m == 0 || std::isnan(m)) {
        facts.defined = false;
        facts.undefinedWhy = Tr("The motion is not defined: the mass is 0.");
        return facts;
    }
    if (m < 0) {
        facts.defined = false;
        facts.undefinedWhy = Tr("The motion is not defined: the mass is below 0.");
        return facts;
    }
    if (const int bad = FirstNotFinite(run)) {
        facts.defined = false;
        facts.undefinedWhy =
            Fill(Tr("The motion is not defined: its values grow beyond any number at point {1} "
                    "of {2}."),
                 {std::to_string(bad), std::to_string(run.count)});
        return facts;
    }
    if ((*run.times)[run.count] == (*run.times)[1]) {
        facts.defined = false;
        facts.undefinedWhy = Tr("The motion does not advance: the time step is 0.");
        return facts;
    }
    // Set before FindFall, which chooses between ratio and metres by it.
    facts.regime = RegimeNow();
    std::vector<double> at;
    std::vector<int> after;
    FindCrossings(run, at, after);
    facts.crossings = static_cast<int>(at.size());
    if (!at.empty()) facts.firstCrossing = at.front();
    if (at.size() >= 2) {
        // Crossings lie half a period apart, so n of them span n - 1 halves: crossings at 1, 2 and
        // 3 s give 2 * 2 / 2 = 2 s.
        facts.period = 2 * std::fabs(at.back() - at.front()) / static_cast<double>(at.size() - 1);
        facts.frequency = facts.period > 0 ? 1 / facts.period : 0;
    }
    const std::vector<double> peaks = FindPeaks(run, after);
    facts.peaks = static_cast<int>(peaks.size());
    if (!peaks.empty()) facts.amplitudeStart = peaks.front(), facts.amplitudeEnd = peaks.back();
    FindFall(facts);
    FindRest(run, facts);
    facts.endTime = (*run.times)[run.count];
    facts.energyStart = (*run.energies)[1];
    facts.energyEnd = (*run.energies)[run.count];
    // Stays 0 when the starting energy is not positive; EnergySentence tests for that case before
    // it uses the share.
    if (facts.energyStart > 0) facts.energyChange = (facts.energyEnd - facts.energyStart) / facts.energyStart;
    return facts;
}

// ---------------------------------------------------------------------------
// The sentences: each a whole one, for the translators
// ---------------------------------------------------------------------------
std::string WordsNumber(double value)
{
    // Negative zero compares equal to 0 and is caught as well. Other values get three significant
    // digits: 1.23456 becomes 1.23, while 1234.5 turns to exponent form, 1.23e+03.
    if (value == 0) return "0"; // and no "-0"
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return LocalDecimal(text);
}

// The sign is dropped because the sentence itself says grows or falls. Below 10 two significant
// digits are kept, 0.0537 giving 5.4; from 10 up whole numbers, 0.873 giving 87, which also avoids
// exponent form for large shares.
static std::string WordsPercent(double fraction)
{
    const double percent = std::fabs(fraction) * 100;
    char text[32];
    std::snprintf(text, sizeof text, percent < 10 ? "%.2g" : "%.0f", percent);
    return LocalDecimal(text);
}

// Three wordings of one regime, picked by how often x crosses zero: at least twice, once, or not
// at all.
struct RegimeWords {
    RunRegime regime;
    const char* swings; // {1} period (s), {2} frequency (Hz)
    const char* once;   // {1} the time of the crossing (s)
    const char* none;
};

// The regime comes from the parameters and the crossings from the computed points, so the two can
// disagree; the "yet here" wordings cover that. The texts are only marked here and go through Tr
// when a sentence is made. A new regime needs a row, or RegimeSentence returns an empty text.
static const RegimeWords RegimeSentences[] = {
    {RunRegime::UnderDamped,
     TrMark("The motion is under-damped: the mass swings with a period of {1} s, a frequency of {2} Hz."),
     TrMark(
         "The motion is under-damped, but in these points the mass crosses x = 0 only once, at t = {1} s."),
     TrMark("The motion is under-damped, but in these points the mass does not cross x = 0.")},
    {RunRegime::CriticallyDamped,
     TrMark(
         "The motion is critically damped, yet here the mass swings with a period of {1} s, a frequency of "
         "{2} Hz."),
     TrMark("The motion is critically damped: the mass crosses x = 0 once, at t = {1} s, and does not swing "
            "back."),
     TrMark("The motion is critically damped: the mass returns towards x = 0 without swinging.")},
    {RunRegime::OverDamped,
     TrMark("The motion is over-damped, yet here the mass swings with a period of {1} s, a frequency of {2} "
            "Hz."),
     TrMark("The motion is over-damped: the mass crosses x = 0 once, at t = {1} s, and does not swing back."),
     TrMark("The motion is over-damped: the mass creeps back towards x = 0 without swinging.")},
    {RunRegime::Friction,
     TrMark("Friction damps the motion: the mass swings with a period of {1} s, a frequency of {2} Hz."),
     TrMark("Friction damps the motion: the mass crosses x = 0 once, at t = {1} s."),
     TrMark("Friction damps the motion: the mass does not cross x = 0.")},
    {RunRegime::Drag,
     TrMark("Drag damps the motion: the mass swings with a period of {1} s, a frequency of {2} Hz."),
     TrMark("Drag damps the motion: the mass crosses x = 0 once, at t = {1} s."),
     TrMark("Drag damps the motion: the mass does not cross x = 0.")},
    {RunRegime::NoDamping,
     TrMark("Nothing damps the motion: the mass swings with a period of {1} s, a frequency of {2} Hz."),
     TrMark("Nothing damps the motion: the mass crosses x = 0 once, at t = {1} s."),
     TrMark("Nothing damps the motion: the mass does not cross x = 0.")},
};

static std::string RegimeSentence(const RunFacts& facts)
{
    // This regime has no row in the table, so it must be answered before the search.
    if (facts.regime == RunRegime::NoSpring)
        return Tr("Nothing pulls the mass back to x = 0: the spring constant is not above 0.");
    for (const RegimeWords& words : RegimeSentences) {
        if (words.regime != facts.regime) continue;
        if (facts.crossings >= 2 && facts.period > 0)
            return Fill(Tr(words.swings), {WordsNumber(facts.period), WordsNumber(facts.frequency)});
        if (facts.crossings >= 1) return Fill(Tr(words.once), {WordsNumber(facts.firstCrossing)});
        return Tr(words.none);
    }
    return "";
}

static std::string AmplitudeSentence(const RunFacts& facts)
{
    const std::string start = WordsNumber(facts.amplitudeStart), end = WordsNumber(facts.amplitudeEnd);
    // fallPerSwing is a ratio for Grows and Factor but metres for Amount, so the cases cannot
    // share a text. Slowing leaves the figure out, since the fall is not the same from swing to
    // swing.
    switch (facts.fall) {
        case AmplitudeFall::Steady: return Fill(Tr("The amplitude stays at {1} m."), {start});
        case AmplitudeFall::Grows:
            return Fill(Tr("The amplitude grows from {1} m to {2} m, by a factor of {3} each swing."),
                        {start, end, WordsNumber(facts.fallPerSwing)});
        case AmplitudeFall::Factor:
            return Fill(Tr("The amplitude falls from {1} m to {2} m, by a factor of {3} each swing."),
                        {start, end, WordsNumber(facts.fallPerSwing)});
        case AmplitudeFall::Amount:
            return Fill(Tr("The amplitude falls from {1} m to {2} m, by {3} m each swing."),
                        {start, end, WordsNumber(facts.fallPerSwing)});
        case AmplitudeFall::Slowing:
            return Fill(Tr("The amplitude falls from {1} m to {2} m, more slowly each swing."), {start, end});
    }
    return "";
}

static std::string RestSentence(const RunFacts& facts)
{
    // Must come before the atRest test, which is also true for a run that never moves.
    if (facts.stillThroughout)
        return Fill(Tr("It stays at rest at x = {1} m."), {WordsNumber(facts.restPosition)});
    if (facts.atRest)
        return Fill(Tr("It comes to rest at x = {1} m at t = {2} s."),
                    {WordsNumber(facts.restPosition), WordsNumber(facts.restTime)});
    return Fill(Tr("It is still moving at the end, t = {1} s."), {WordsNumber(facts.endTime)});
}

// Where the energy went: a damping law with b above 0 takes it; no law
// gives any, so a gain is the method's (or a negative b's).
static std::string EnergySentence(const RunFacts& facts)
{
    const std::string start = WordsNumber(facts.energyStart), end = WordsNumber(facts.energyEnd);
    // Without a spring the potential energy has no floor: no share can be said.
    if (!(facts.energyStart > 0) || facts.energyEnd < 0) {
        if (facts.energyStart == 0 && facts.energyEnd == 0) return Tr("The energy is 0 J from start to end.");
        return Fill(Tr("The energy goes from {1} J to {2} J."), {start, end});
    }
    const std::string percent = WordsPercent(facts.energyChange);
    const bool damps = damping == Viscous || damping == Friction || damping == Drag;
    // Changes under half a percent count as none, whichever way they go; this has to precede the
    // tests of the sign.
    if (std::fabs(facts.energyChange) < 0.005) return Fill(Tr("The energy stays at {1} J."), {start});
    if (facts.energyChange > 0) {
        // A negative coefficient is named as the cause before the method is looked at, so Euler is
        // blamed only when the damping feeds nothing in.
        if (damps && b < 0)
            return Fill(
                Tr("From {1} J to {2} J the energy grows by {3} %: the damping coefficient is negative, "
                   "so the damping feeds it."),
                {start, end, percent});
        if (method == Euler)
            return Fill(Tr("From {1} J to {2} J the energy grows by {3} %: Euler's error, not physics."),
                        {start, end, percent});
        return Fill(Tr("From {1} J to {2} J the energy grows by {3} %: the method's error, not physics."),
                    {start, end, percent});
    }
    // With no damping force at work the loss can only come from the numerical method.
    if (!damps || b == 0)
        return Fill(Tr("From {1} J to {2} J the energy falls by {3} %: the method's error, not physics."),
                    {start, end, percent});
    if (damping == Friction)
        return Fill(Tr("The energy falls from {1} J to {2} J: friction takes {3} % of it as heat."),
                    {start, end, percent});
    if (damping == Drag)
        return Fill(Tr("The energy falls from {1} J to {2} J: the drag takes {3} % of it."),
                    {start, end, percent});
    return Fill(Tr("The energy falls from {1} J to {2} J: the damping takes {3} % of it."),
                {start, end, percent});
}

std::vector<std::string> RunSentences(const RunFacts& facts)
{
    // An undefined run yields just its reason; the other facts hold defaults and must not be
    // worded.
    if (!facts.defined) return {facts.undefinedWhy};
    std::vector<std::string> sentences = {RegimeSentence(facts)};
    // One turning point gives nothing to compare, so the result has three sentences then and four
    // otherwise.
    if (facts.peaks >= 2) sentences.push_back(AmplitudeSentence(facts));
    sentences.push_back(RestSentence(facts));
    sentences.push_back(EnergySentence(facts));
    return sentences;
}

// Works from the model's tables and parameters as they stand at the call, and keeps no result
// between calls.
std::vector<std::string> DescribeRun()
{
    return RunSentences(ReadRunFacts(ModelRunTables()));
}

std::string DescribeRunText()
{
    std::string text;
    // The blank goes before every sentence but the first, so the text neither starts nor ends with
    // one.
    for (const std::string& sentence : DescribeRun()) text += (text.empty() ? "" : " ") + sentence;
    return text;
}
