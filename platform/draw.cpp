// draw.cpp: lines, rectangles, bars, polygons and ellipses on the surface,
// in viewport pixels. Lines include both end points; filled shapes fill in
// the fill colour and outline in the drawing colour.
//
// Depends on graph.h, graph_state.h.
#include "graph_state.h"
#include "platform/graph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static void DrawLine(int x1, int y1, int x2, int y2, uint8_t colour)
{
    WriteLine(x1, y1, x2, y2, colour);
}

static void FillRect(int x1, int y1, int x2, int y2, uint8_t colour)
{
    FillBox(x1, y1, x2, y2, colour);
}

static void OutlineRect(int x1, int y1, int x2, int y2, uint8_t colour)
{
    DrawLine(x1, y1, x2, y1, colour);
    DrawLine(x2, y1, x2, y2, colour);
    DrawLine(x2, y2, x1, y2, colour);
    DrawLine(x1, y2, x1, y1, colour);
}

// Even-odd scan-line fill; a row takes the pixels whose x lies between
// two crossings of the edges with that row (upper end of an edge included,
// lower end excluded, so shared corners count once).
static void FillPolygon(int count, const PointType* points, uint8_t colour)
{
    int top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i)
        top = std::min<int>(top, points[i].y), bottom = std::max<int>(bottom, points[i].y);
    std::vector<double> crossings;
    for (int y = top; y <= bottom; ++y) {
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const PointType a = points[i], b = points[(i + 1) % count];
            if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y))
                crossings.push_back(a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int from = static_cast<int>(std::ceil(crossings[i]));
            const int to = static_cast<int>(std::floor(crossings[i + 1]));
            if (from <= to) FillSpan(from, to, y, colour);
        }
    }
}

static void OutlinePolygon(int count, const PointType* points, bool closed, uint8_t colour)
{
    for (int i = 0; i + 1 < count; ++i)
        DrawLine(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, colour);
    if (closed && count > 1)
        DrawLine(points[count - 1].x, points[count - 1].y, points[0].x, points[0].y, colour);
    if (count == 1) PlotPixel(points[0].x, points[0].y, colour);
}

// Inside the ellipse with radii rx, ry (both > 0) around the origin.
static bool InEllipse(long dx, long dy, long rx, long ry)
{
    return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
}

// ---------------------------------------------------------------------------
// Public functions (graph.h)
// ---------------------------------------------------------------------------
void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    DrawLine(x1, y1, x2, y2, Graphics.colour);
}

void MoveTo(int16_t x, int16_t y)
{
    Graphics.pointX = x;
    Graphics.pointY = y;
}

void LineTo(int16_t x, int16_t y)
{
    DrawLine(Graphics.pointX, Graphics.pointY, x, y, Graphics.colour);
    MoveTo(x, y);
}

void Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    OutlineRect(x1, y1, x2, y2, Graphics.colour);
}

void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    FillRect(x1, y1, x2, y2, Graphics.fillColour);
}

// The side (and top) recede up and to the right by depth pixels.
void Bar3D(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t depth, bool top)
{
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int upper = std::min(y1, y2), lower = std::max(y1, y2);
    const uint8_t colour = Graphics.colour;
    FillRect(left, upper, right, lower, Graphics.fillColour);
    OutlineRect(left, upper, right, lower, colour);
    if (depth <= 0) return;
    DrawLine(right, lower, right + depth, lower - depth, colour);
    DrawLine(right + depth, lower - depth, right + depth, upper - depth, colour);
    if (!top) return;
    DrawLine(right, upper, right + depth, upper - depth, colour);
    DrawLine(right + depth, upper - depth, left + depth, upper - depth, colour);
    DrawLine(left + depth, upper - depth, left, upper, colour);
}

void DrawPoly(int16_t count, const PointType* points)
{
    if (count <= 0 || points == nullptr) return;
    OutlinePolygon(count, points, false, Graphics.colour);
}

void FillPoly(int16_t count, const PointType* points)
{
    if (count <= 0 || points == nullptr) return;
    FillPolygon(count, points, Graphics.fillColour);
    OutlinePolygon(count, points, true, Graphics.colour);
}

// Filled in the fill colour; the outline is every inside pixel with an
// outside neighbour, so it closes without gaps at any radius.
void FillEllipse(int16_t x, int16_t y, int16_t xRadius, int16_t yRadius)
{
    const long rx = std::abs(xRadius), ry = std::abs(yRadius);
    if (rx == 0 || ry == 0) {
        DrawLine(x - rx, y - ry, x + rx, y + ry, Graphics.colour);
        return;
    }
    for (long dy = -ry; dy <= ry; ++dy)
        for (long dx = -rx; dx <= rx; ++dx) {
            if (!InEllipse(dx, dy, rx, ry)) continue;
            const bool edge = !InEllipse(dx - 1, dy, rx, ry) || !InEllipse(dx + 1, dy, rx, ry) ||
                              !InEllipse(dx, dy - 1, rx, ry) || !InEllipse(dx, dy + 1, rx, ry);
            PlotPixel(static_cast<int>(x + dx), static_cast<int>(y + dy),
                      edge ? Graphics.colour : Graphics.fillColour);
        }
}
