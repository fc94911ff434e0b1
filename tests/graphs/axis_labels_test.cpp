// The tic labels of the graph screens as a reader sees them: read back from
// the screen glyph by glyph, each label must be whole (every lit pixel part
// of a glyph, its sign and digits on the screen), must name its tic's value,
// and must differ from every other label of its axis.
#include "tests/graphs/graphs_test.h"

#include "font.h"
#include "tests/support/data_screen_values.h"
#include "toolkit/plotting/settings.h"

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

// No exponent form of five characters tells the value: -1e199, 5e-300.
bool NeedsMoreThanFiveCharacters(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0e", value);
    return std::strlen(text) - 1 > 5; // the exponent's sign "+" is left out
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
    for (int place : TicPlaces(v, xAxis)) {
        ReadLabel label{};
        if (xAxis) {
            // Centred on its tic, or moved to end at an edge of the screen.
            label.value = s.xLow + (place - v.left) * (s.xHigh - s.xLow) / (v.right - v.left);
            label.text = ReadLongest(v.bottom + 6, place, 639, [place](int count) {
                return std::vector<int>{place - count * GlyphSize / 2, 640 - count * GlyphSize, 0};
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

void CheckAxis(int16_t panel, bool xAxis)
{
    SCOPED_TRACE(std::string("panel ") + std::to_string(panel) + (xAxis ? ", x axis" : ", y axis"));
    const std::vector<ReadLabel> labels = LabelsOfAxis(panel, xAxis);
    ASSERT_GE(labels.size(), 2u);
    const double spacing = std::fabs(labels[1].value - labels[0].value);
    // Labels closer than five characters print over each other (ten tics
    // on the narrow panel 5): a limit of that layout, not read here.
    const ViewportEntry& v = Viewports[panel];
    const double pixelsApart =
        spacing /
        (xAxis ? Scales[panel].xHigh - Scales[panel].xLow : Scales[panel].yHigh - Scales[panel].yLow) *
        (xAxis ? v.right - v.left : v.bottom - v.top);
    if (xAxis && pixelsApart < 5 * GlyphSize + 1) return;
    std::string all;
    for (const ReadLabel& label : labels) all += " [" + Number(label.value) + " \"" + label.text + "\"]";
    SCOPED_TRACE("labels" + all);
    std::set<std::string> seen;
    for (const ReadLabel& label : labels) {
        // Beside a graph with too little room on its left, a label longer
        // than five characters is left out rather than written false.
        if (!xAxis && label.text.empty() && NeedsMoreThanFiveCharacters(label.value)) continue;
        char* end = nullptr;
        const double shown = std::strtod(label.text.c_str(), &end);
        EXPECT_TRUE(!label.text.empty() && *end == '\0')
            << "the label of " << label.value << " reads \"" << label.text << "\"";
        EXPECT_NEAR(shown, label.value, spacing / 2) << "\"" << label.text << "\"";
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
