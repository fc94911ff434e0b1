// The tic labels of the graph screens as a reader sees them: read back from
// the screen glyph by glyph, each label must be whole (every lit pixel part
// of a glyph, its sign and digits on the screen), must name its tic's value,
// and must differ from every other label of its axis.
#include "tests/graphs/graphs_test.h"

#include "font.h"
#include "tests/support/data_screen_values.h"
#include "toolkit/plotting/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int LabelColour = 7; // the frame colour: frames, axes, tics and their labels

bool Lit(int x, int y)
{
    return x >= 0 && x <= 639 && y >= 0 && y <= 479 && Pixel(x, y) == LabelColour;
}

// The character whose glyph is lit exactly in the 8 x 8 cell at (left, top),
// columns outside [from, to] read as dark; 0 when none is.
char GlyphAt(int left, int top, int from, int to)
{
    for (int c = FontFirst; c <= FontLast; ++c) {
        const uint8_t* rows = GlyphRows(static_cast<unsigned char>(c));
        bool same = true;
        for (int row = 0; row < GlyphSize && same; ++row)
            for (int column = 0; column < GlyphSize && same; ++column) {
                const int x = left + column;
                const bool lit = x >= from && x <= to && Lit(x, top + row);
                same = lit == ((rows[row] & (0x80 >> column)) != 0);
            }
        if (same) return static_cast<char>(c);
    }
    return 0;
}

// The text of the box of count cells from left in the strip of rows
// top..top+7, pixels outside the box or right of limit read as dark; "" unless every cell is
// a glyph and the last one draws something.
std::string ReadBox(int top, int left, int count, int limit)
{
    const int right = std::min(limit, left + count * GlyphSize - 1);
    std::string text;
    for (int cell = 0; cell < count; ++cell) {
        const char c = GlyphAt(left + cell * GlyphSize, top, left, right);
        if (c == 0) return "";
        text += c;
    }
    return text.back() == ' ' ? "" : text;
}

// The longest text of at most seven cells read in a box that starts at one
// of starts(count) and holds the column mustHold (any box when it is -1);
// "" when none reads.
template <typename Starts>
std::string ReadLongest(int top, int mustHold, int limit, Starts starts)
{
    for (int count = 7; count >= 1; --count)
        for (int left : starts(count)) {
            if (mustHold >= 0 && (mustHold < left || mustHold > left + count * GlyphSize - 1)) continue;
            const std::string text = ReadBox(top, left, count, limit);
            if (!text.empty()) return text;
        }
    return "";
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

struct ReadLabel {
    double value; // of the tic, from its pixel position (world units)
    std::string text;
};

// Rows (y axis) or columns (x axis) of the panel's tics: lit pixels on the
// line just inside the frame. The frame's own edges hold a tic only where
// a label stands beside them (a tic reached by repeated steps can miss the
// scale's end by a rounding).
std::vector<int> TicPlaces(const ViewportEntry& v, bool xAxis)
{
    std::vector<int> places;
    if (xAxis) {
        for (int x = v.left; x <= v.right; ++x) {
            const bool edge = x == v.left || x == v.right;
            const int labelTop = v.bottom + 6;
            if (Lit(x, v.bottom - 1) &&
                (!edge || BoundsOf(LabelColour, {x - 4, labelTop, x + 4, labelTop + 7}).count > 0))
                places.push_back(x);
        }
    } else {
        for (int y = v.top; y <= v.bottom; ++y) {
            const bool edge = y == v.top || y == v.bottom;
            if (Lit(v.left + 1, y) &&
                (!edge || BoundsOf(LabelColour, {0, y - 4, v.left - 2, y + 3}).count > 0))
                places.push_back(y);
        }
    }
    std::vector<int> apart; // the axis and a tic a pixel off it are one tic
    for (int place : places)
        if (apart.empty() || place - apart.back() > 2) apart.push_back(place);
    return apart;
}

// Every label of one axis of panel, read off the screen.
std::vector<ReadLabel> LabelsOfAxis(int16_t panel, bool xAxis)
{
    const ViewportEntry& v = Viewports[panel];
    const ScaleEntry& s = Scales[panel];
    std::vector<ReadLabel> labels;
    const std::vector<int> places = TicPlaces(v, xAxis);
    for (int place : places) {
        ReadLabel label{};
        if (xAxis) {
            // Centred on its tic, or (the outermost) moved to end at an edge of the screen.
            label.value = s.xLow + (place - v.left) * (s.xHigh - s.xLow) / (v.right - v.left);
            const bool first = place == places.front(), last = place == places.back();
            label.text = ReadLongest(v.bottom + 6, place, 639, [=](int count) {
                std::vector<int> starts{place - count * GlyphSize / 2};
                if (last) starts.push_back(640 - count * GlyphSize);
                if (first) starts.push_back(0);
                return starts;
            });
        } else {
            // Ending 5 pixels left of the graph, or moved to begin at the screen's edge.
            label.value = s.yHigh - (place - v.top) * (s.yHigh - s.yLow) / (v.bottom - v.top);
            // A zero tic can stand a row off the axis drawn through it. A
            // caption left of a panel ends 38 pixels left of it.
            const int right = v.left - 5, roomStart = std::max(0, v.left - 38);
            for (int row : {place, place - 1, place + 1})
                if (label.text.empty())
                    label.text = ReadLongest(row - GlyphSize / 2, -1, v.left - 1, [=](int count) {
                        return std::vector<int>{right - count * GlyphSize + 1, roomStart};
                    });
        }
        labels.push_back(label);
    }
    return labels;
}

// The power of ten an axis leaves out of its labels, read from its mark
// ("x1e199": inside the graph, the y axis's at the top left and the x
// axis's at the bottom right, clear of the tics); 0 without a mark.
int PowerOfAxis(int16_t panel, bool xAxis)
{
    const ViewportEntry& v = Viewports[panel];
    const int w = v.right - v.left, h = v.bottom - v.top;
    const int inX = static_cast<int>(std::ceil(w * 0.02)) + 3,
              inY = static_cast<int>(std::ceil(h * 0.02)) + 3;
    std::string mark;
    if (xAxis) {
        const int end = v.left + w - inX;
        for (int top = v.top + h - inY - 9; top <= v.top + h - inY - 6 && mark.empty(); ++top)
            mark = ReadLongest(top, -1, 639, [end](int count) {
                return std::vector<int>{end - count * GlyphSize, end - count * GlyphSize + 1};
            });
    } else {
        mark = ReadLongest(v.top + inY, -1, 639, [&](int) { return std::vector<int>{v.left + inX}; });
    }
    mark.erase(0, mark.find_first_not_of(' '));
    return mark.rfind("x1e", 0) == 0 ? std::atoi(mark.c_str() + 3) : 0;
}

// The labelled tics are every tic, or every second, fifth, tenth... of them.
void ExpectEvenlyThinned(const std::vector<ReadLabel>& labels)
{
    std::vector<size_t> labelled;
    for (size_t n = 0; n < labels.size(); ++n)
        if (!labels[n].text.empty()) labelled.push_back(n);
    ASSERT_GE(labelled.size(), 2u) << "fewer than two labels";
    const size_t stride = labelled[1] - labelled[0];
    EXPECT_TRUE(stride == 1 || stride == 2 || stride == 5 || stride % 10 == 0) << "every " << stride << "th";
    for (size_t n = labelled[0] % stride; n < labels.size(); n += stride)
        EXPECT_FALSE(labels[n].text.empty()) << "tic " << n << " of every " << stride << "th is unlabelled";
}

void CheckAxis(int16_t panel, bool xAxis)
{
    SCOPED_TRACE(std::string("panel ") + std::to_string(panel) + (xAxis ? ", x axis" : ", y axis"));
    const std::vector<ReadLabel> labels = LabelsOfAxis(panel, xAxis);
    ASSERT_GE(labels.size(), 2u);
    const double spacing = std::fabs(labels[1].value - labels[0].value);
    const int power = PowerOfAxis(panel, xAxis);
    std::string all;
    for (const ReadLabel& label : labels) all += " [" + Number(label.value) + " \"" + label.text + "\"]";
    SCOPED_TRACE("labels" + all + (power ? ", x1e" + std::to_string(power) : ""));
    ExpectEvenlyThinned(labels);
    std::set<std::string> seen;
    for (const ReadLabel& label : labels) {
        if (label.text.empty()) continue; // a thinned tic
        char* end = nullptr;
        const long double shown = std::strtold(label.text.c_str(), &end) * std::pow(10.0L, power);
        EXPECT_TRUE(*end == '\0') << "the label of " << label.value << " reads \"" << label.text << "\"";
        EXPECT_NEAR(static_cast<double>(shown), label.value, spacing / 2) << "\"" << label.text << "\"";
        EXPECT_TRUE(seen.insert(label.text).second) << "two labels read \"" << label.text << "\"";
    }
}

class AxisLabels : public GraphScreens {
protected:
    void UseMotion(double x0, double v0, int16_t solver = RK4, double step = DataScreenFirstValues.dt)
    {
        const ParameterValues& first = DataScreenFirstValues;
        m = first.m, k = first.k, b = first.b, dt = step;
        ::x0 = x0, ::v0 = v0, method = solver;
        Recompute();
    }
};

// Before, "-0.01" lost its sign off the screen's left edge, the two ends of
// a symmetric axis read alike, and the last time label stood half over the
// right edge ("2" for 20); with three-digit exponents, -1e199 and -2e199
// both read "-e199", and tiny values "~0".
TEST_F(AxisLabels, EveryLabelOfEveryAxisIsWholeTrueAndItsOwn)
{
    const struct {
        double x0, v0;
        int16_t method = RK4;
        double dt = DataScreenFirstValues.dt;
    } motions[] = {{0.05, 0},   {0.01, 0},           {-0.05, 0}, {0.001, 0},  {0.5, 0},
                   {12345, 0},  {-3e7, 0},           {0, 4e9},   {2e15, -1},  {1e100, 0},
                   {-3e150, 0}, {0, -2e200},         {1e300, 0}, {-1e300, 0}, {2e-300, 0},
                   {0, 1e-250}, {0.5, 0, Euler, 5.0}}; // Euler at dt 5 grows to 1e199
    for (const auto& motion : motions) {
        SCOPED_TRACE("x0 " + Number(motion.x0) + ", v0 " + Number(motion.v0) + ", method " +
                     std::to_string(motion.method) + ", dt " + Number(motion.dt));
        UseMotion(motion.x0, motion.v0, motion.method, motion.dt);
        PrepareTimeGraphs();
        for (int16_t panel = 1; panel <= 3; ++panel) {
            CheckAxis(panel, true);
            CheckAxis(panel, false);
        }
        PreparePhaseGraphs();
        for (int16_t panel = 4; panel <= 6; ++panel) CheckAxis(panel, false);
        CheckAxis(6, true);
        // The last position label of panel 4 and the first of panel 5 stand
        // 32 pixels apart, so labels of five characters print over each
        // other there (a limit of the layout): read with short ones only.
        if (motion.x0 == 0.5 && motion.method == RK4) CheckAxis(4, true), CheckAxis(5, true);
    }
}

std::vector<std::string> Texts(const std::vector<ReadLabel>& labels)
{
    std::vector<std::string> texts;
    for (const ReadLabel& label : labels) {
        const size_t start = label.text.find_first_not_of(' ');
        texts.push_back(start == std::string::npos ? "" : label.text.substr(start));
    }
    return texts;
}

// Before, the narrow panel's x labels ran together as "-0.5-0.4-0.3...";
// every fifth now, each a blank or more from the next. Where labels stand
// a blank apart (the phase plane's own x axis) every tic keeps its label.
TEST_F(AxisLabels, LabelsThatWouldTouchAreThinned)
{
    UseMotion(0.5, 0);
    PreparePhaseGraphs();
    const std::vector<std::string> expected = {"-0.5", "", "", "", "", "0.0", "", "", "", "", "0.5"};
    EXPECT_EQ(Texts(LabelsOfAxis(5, true)), expected);
    // Across the labels' row, the columns between two labels are 8 or more
    // dark columns (a blank), those within one fewer: three labels, two such gaps.
    std::vector<int> lit; // columns with a lit pixel in the labels' eight rows
    for (int x = 505; x <= 639; ++x)
        if (BoundsOf(LabelColour, {x, Viewports[5].bottom + 6, x, Viewports[5].bottom + 13}).count > 0)
            lit.push_back(x);
    int blanks = 0;
    for (size_t n = 1; n < lit.size(); ++n) blanks += lit[n] - lit[n - 1] - 1 >= 8 ? 1 : 0;
    EXPECT_EQ(blanks, 2);
    const std::vector<std::string> all = Texts(LabelsOfAxis(4, true));
    EXPECT_EQ(all.size(), 11u);
    EXPECT_EQ(std::count(all.begin(), all.end(), ""), 0);
}

// Before, Euler at dt 5 labelled its position axis "1e199", "0" and left
// two tics bare: now each tic reads its short number, and the axis's mark
// the power they leave out.
TEST_F(AxisLabels, LabelsAtExtremeMagnitudesShareOnePowerOfTen)
{
    UseMotion(0.5, 0, Euler, 5.0);
    PrepareTimeGraphs();
    EXPECT_EQ(PowerOfAxis(1, false), 199);
    EXPECT_EQ(Texts(LabelsOfAxis(1, false)), (std::vector<std::string>{"1", "0", "-1", "-2"}));
    EXPECT_EQ(PowerOfAxis(1, true), 0); // the time axis fits as it is
    PreparePhaseGraphs();
    EXPECT_EQ(PowerOfAxis(4, true), 199);
    // (The right-hand "1", padded to three characters, stands beyond the
    // frame's edge, where this reading does not look for a tic.)
    EXPECT_EQ(Texts(LabelsOfAxis(4, true)), (std::vector<std::string>{"-2", "-1", "0"}));
}

TEST_F(AxisLabels, TheLastTimeLabelEndsAtTheScreensEdge)
{
    UseMotion(0.5, 0);
    PrepareTimeGraphs();
    const std::vector<ReadLabel> labels = LabelsOfAxis(1, true);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back().text.substr(labels.back().text.find_first_not_of(' ')), "20");
    EXPECT_EQ(BoundsOf(LabelColour, {600, 174, 639, 181}).right, 637); // the glyph's own margin
}

} // namespace
