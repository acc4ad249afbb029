#pragma once
#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Line.h"
#include "_Physics/phy_Object.h"

#include <vector>

// A small closed room for trying the hero out, built in code: a floor, a
// ceiling the arms can reach, and a ledge standing out of the right wall.
// Its lines are level geometry (kind 1) on fixed points.
class SandboxLevel final : public PhysicsObject {
public:
    static constexpr float kLeft = 0.0f;
    static constexpr float kRight = 1200.0f;
    static constexpr float kFloor = 0.0f;
    static constexpr float kCeiling = 320.0f;
    // The ledge: a solid block out of the right wall.
    static constexpr float kLedgeLeft = 900.0f;
    static constexpr float kLedgeBottom = 120.0f;
    static constexpr float kLedgeTop = 150.0f;
    static constexpr float kHeroStartX = 300.0f;
    static constexpr float kHeroStartY = 150.0f;

    SandboxLevel();

    void preStep(Vector2D) override {}
    void advance(float) override {}
    void onHit(Line*) override {}
    Line** getLines(int& count) override;

    const std::vector<Line>& lines() const { return lines_; }

private:
    // Joins the corners in order and back to the first; the lines' fronts
    // face the side the walk has on its right.
    void addLoop(const std::vector<Vector2D>& corners);

    std::vector<ControlPoint> points_;
    std::vector<Line> lines_;
    std::vector<Line*> table_;
};

// Puts the game into the sandbox: the room and a new player registered with
// the physics world, the game state set to a level in play. The room stays
// until the next call or the end of the process.
void StartSandbox();
