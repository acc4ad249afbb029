/*
 * Turns the grid's solid cells into the fewest straight lines that separate rock from water. Each
 * cell gives its polygon edges counterclockwise, edges shared by two solid cells cancel, and the
 * remaining ones are joined into runs. Because of the common winding, rock lies to the left of
 * every traced line when looking from its start to its end.
 */
#include "tools/levelc/levelc_Outliner.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace levelc {

namespace {

using Point = std::pair<int32_t, int32_t>;
using Edge = std::pair<Point, Point>;

int sign(int32_t v) {
    return (v > 0) - (v < 0);
}

Point start(const LevelLineRecord& l) {
    return {l.x1, l.y1};
}
Point end(const LevelLineRecord& l) {
    return {l.x2, l.y2};
}
// Cell edges are horizontal, vertical or at 45 degrees, so the two signs identify their direction
// exactly, whatever the length.
Point direction(const LevelLineRecord& l) {
    return {sign(l.x2 - l.x1), sign(l.y2 - l.y1)};
}

// Every cell's polygon edges plus, for the cells on the border, the edge of the
// rock outside the grid facing them. An edge shared by two solid cells appears
// once in each direction; those pairs are inside the rock and cancel.
std::multiset<Edge> boundaryEdges(const Grid& grid) {
    std::multiset<Edge> edges;
    // Example: of two squares side by side, the left one adds (65,0) to (65,65) and the right one
    // (65,65) to (65,0). The second finds the first as its twin and removes it, so neither
    // remains.
    auto add = [&edges](const LevelLineRecord& l) {
        const Edge reverse{end(l), start(l)};
        auto twin = edges.find(reverse);
        if (twin != edges.end())
            edges.erase(twin);
        else
            edges.insert({start(l), end(l)});
    };
    // The loops go one cell beyond the grid on each side, where at() returns rock. This ring
    // closes the outline along border water and cancels the outer edges of border rock.
    for (int row = -1; row <= grid.rows(); ++row) {
        for (int column = -1; column <= grid.columns(); ++column) {
            const Shape shape = grid.at(column, row).shape;
            if (shape == Shape::Water) continue;
            for (const LevelLineRecord& l : Outliner::cellEdges(grid, column, row, shape)) {
                // Outside rock only contributes the edges on the grid's border.
                if (!grid.inside(column, row) &&
                    !(l.x1 >= 0 && l.x2 >= 0 && l.x1 <= grid.left(grid.columns()) &&
                      l.x2 <= grid.left(grid.columns()) && l.y1 >= 0 && l.y2 >= 0 &&
                      l.y1 <= grid.bottom(-1) && l.y2 <= grid.bottom(-1)))
                    continue;
                add(l);
            }
        }
    }
    return edges;
}

} // namespace

// Corners are listed counterclockwise with y up. A new shape must keep that order, or its edges
// would no longer run opposite to its neighbours' and shared ones would not cancel.
std::vector<LevelLineRecord> Outliner::cellEdges(const Grid& grid, int column, int row,
                                                 Shape shape) {
    const int32_t x0 = grid.left(column);
    const int32_t x1 = grid.left(column + 1);
    const int32_t y0 = grid.bottom(row);
    // The row above starts where this one ends, so its bottom is this cell's top edge.
    const int32_t y1 = grid.bottom(row - 1);
    std::vector<Point> corners;
    switch (shape) {
    case Shape::Water:
        return {};
    case Shape::Square:
        corners = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        break;
    case Shape::SlopeUpRight:
        corners = {{x0, y0}, {x1, y0}, {x1, y1}};
        break;
    case Shape::SlopeUpLeft:
        corners = {{x0, y0}, {x1, y0}, {x0, y1}};
        break;
    case Shape::CeilingRight:
        corners = {{x1, y0}, {x1, y1}, {x0, y1}};
        break;
    case Shape::CeilingLeft:
        corners = {{x0, y0}, {x1, y1}, {x0, y1}};
        break;
    }
    std::vector<LevelLineRecord> edges;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point& a = corners[i];
        // The modulo joins the last corner back to the first, closing the polygon.
        const Point& b = corners[(i + 1) % corners.size()];
        edges.push_back({a.first, a.second, b.first, b.second});
    }
    return edges;
}

std::vector<LevelLineRecord> Outliner::trace(const Grid& grid) {
    const std::multiset<Edge> edges = boundaryEdges(grid);
    // Edges by start point, to follow a straight run from one edge to the next.
    std::multimap<Point, LevelLineRecord> byStart;
    std::multimap<Point, LevelLineRecord> byEnd;
    for (const Edge& e : edges) {
        const LevelLineRecord l{e.first.first, e.first.second, e.second.first, e.second.second};
        byStart.insert({start(l), l});
        byEnd.insert({end(l), l});
    }
    // Several edges can meet at one point where cells touch by a corner, so the whole range is
    // searched for the matching direction. found is written only on success.
    auto continues = [](const std::multimap<Point, LevelLineRecord>& map, Point at, Point dir,
                        LevelLineRecord* found) {
        auto [first, last] = map.equal_range(at);
        for (auto it = first; it != last; ++it)
            if (direction(it->second) == dir) {
                *found = it->second;
                return true;
            }
        return false;
    };
    std::vector<LevelLineRecord> lines;
    for (const Edge& e : edges) {
        const LevelLineRecord edge{e.first.first, e.first.second, e.second.first, e.second.second};
        // Receives the neighbouring edge; the check just below needs only the yes or no.
        LevelLineRecord other;
        // Only start a run at an edge with no same-direction edge before it.
        if (continues(byEnd, start(edge), direction(edge), &other)) continue;
        LevelLineRecord run = edge;
        // A floor four cells wide with water above has top edges running right to left. Only
        // (260,65) to (195,65) has no predecessor, and it grows here to (260,65) to (0,65). Each
        // step moves further the same way, so the loop must end.
        while (continues(byStart, end(run), direction(edge), &other)) {
            run.x2 = other.x2;
            run.y2 = other.y2;
        }
        lines.push_back(run);
    }
    // Comparing all four coordinates gives the same grid the same line order each time.
    std::sort(lines.begin(), lines.end(), [](const LevelLineRecord& a, const LevelLineRecord& b) {
        return std::tie(a.x1, a.y1, a.x2, a.y2) < std::tie(b.x1, b.y1, b.x2, b.y2);
    });
    return lines;
}

} // namespace levelc
