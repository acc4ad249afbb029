// The compiled test level against the physics' own lines: a point swept into
// any traced line from the water must be stopped on the water side.

#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Line.h"
#include "tests/tools/levelc_TestGrids.h"
#include "tools/levelc/levelc_Compiler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(CompiledLevelPhysics, PointsSweptIntoTracedLinesStopInTheWater) {
    levelc::LevelSource source;
    ASSERT_TRUE(source.load(std::string(GLOAMBY_SOURCE_DIR) + "/levels/test.lvl"))
        << source.error();
    const LevelFile level = levelc::Compiler::compile(source);
    ASSERT_FALSE(level.lines.empty());
    for (const LevelLineRecord& record : level.lines) {
        // Ends of mass 1.0: fixed, as the level loader makes them.
        ControlPoint a(float(record.x1), float(record.y1), 1.0f);
        ControlPoint b(float(record.x2), float(record.y2), 1.0f);
        Line wall(&a, &b);
        wall.setOwner(-1);
        wall.setKind(1);
        const double dx = double(record.x2) - record.x1, dy = double(record.y2) - record.y1;
        const double length = std::sqrt(dx * dx + dy * dy);
        // Water side by the cell shapes, not by the line's winding.
        const double midX = record.x1 + 0.5 * dx, midY = record.y1 + 0.5 * dy;
        double sx = -dy / length, sy = dx / length; // one of the two sides
        if (levelc_test::solidAt(*source.grid, midX + 2 * sx, midY + 2 * sy)) {
            sx = -sx;
            sy = -sy;
        }
        ASSERT_FALSE(levelc_test::solidAt(*source.grid, midX + 2 * sx, midY + 2 * sy));
        // A moving two-point probe: its first end starts 4 px into the water and
        // moves 8 px towards the wall this step; its second end trails 20 px behind.
        const float vx = float(-8 * sx), vy = float(-8 * sy);
        ControlPoint p(float(midX + 4 * sx), float(midY + 4 * sy), 2.0f, 12.0f, 0.001f, vx, vy);
        ControlPoint q(float(midX + 24 * sx), float(midY + 24 * sy), 2.0f, 12.0f, 0.001f, vx, vy);
        Line probe(&p, &q);
        // The start of a step, as the world's pre-step leaves every point.
        for (ControlPoint* point : {&a, &b, &p, &q})
            point->setStepFraction(0.0f);
        ASSERT_EQ(wall.pairTest(probe, false), &wall)
            << record.x1 << "," << record.y1 << " -> " << record.x2 << "," << record.y2;
        EXPECT_NEAR(wall.getImpactTime(), 0.5f, 1e-3f);
        wall.respond(0.0f);
        // The response leaves the point 1 px in front of the line: in the water.
        const double px = p.getPosition().getX(), py = p.getPosition().getY();
        EXPECT_FALSE(levelc_test::solidAt(*source.grid, px, py))
            << "stopped in rock by " << record.x1 << "," << record.y1 << " -> " << record.x2 << ","
            << record.y2;
        EXPECT_NEAR((px - midX) * sx + (py - midY) * sy, 1.0, 1e-3);
    }
}
