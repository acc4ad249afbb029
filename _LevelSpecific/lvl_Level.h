#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_Physics/phy_Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ControlPoint;
class Line;
class Object;
class LevelFile;

// The level's static collision body: every level line between two fixed
// points. The points never move, so stepping it only keeps them at rest.
class LevelGeometry final : public PhysicsObject {
public:
    LevelGeometry();
    ~LevelGeometry() override;

    void preStep(Vector2D gravity) override;
    void advance(float t) override;
    void onHit(Line* line) override;
    Line** getLines(int& count) override;

    // A level line from a to b (kind 1, static owner) with two new end points
    // of mass 1, appended a first.
    Line* addLine(float ax, float ay, float bx, float by);
    void clear();

    int getCount() const { return static_cast<int>(table_.size()); }
    size_t pointCount() const { return points_.size(); }
    const ControlPoint& point(size_t i) const { return *points_[i]; }
    const Line& line(size_t i) const { return *lines_[i]; }

private:
    std::vector<std::unique_ptr<ControlPoint>> points_;
    std::vector<std::unique_ptr<Line>> lines_;
    std::vector<Line*> table_; // what getLines hands out
};

// The level being played: its size, static geometry, goal chest and the
// in-game cursor. At most one exists, reached through g_level.
class Level final {
public:
    static constexpr int kLevelCount = 4;
    static constexpr const char* kLevelFiles[kLevelCount] = {
        "_Assets/_data/lvl1_Level1.dat",
        "_Assets/_data/lvl2_Level2.dat",
        "_Assets/_data/lvl3_Level3.dat",
        "_Assets/_data/lvl_tutorial.dat",
    };
    static constexpr const char* kCliffsBackground = "_Assets/_art/cliffs-back.png";
    static constexpr const char* kWaterBackground = "_Assets/_art/art_waterBackground3.png";
    static constexpr int kCrosshair = 1;
    static constexpr float kPausedTurnDegrees = 2.0f;

    // Makes the goal chest through the factory at (0, 0); the level's builder
    // moves it into place.
    Level();
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Reads a level file and builds the level's world from it. On false,
    // whatever this load gave the factory has been taken back.
    bool load(const std::string& path);
    // Once a frame in play and while paused: the cursor follows the mouse and
    // spins while paused; then the tutorial's step.
    void update();
    // 0 the menu cursor, 1 the crosshair.
    void setCursorMode(int kind);

    uint32_t getWidth() const { return width_; }
    uint32_t getHeight() const { return height_; }
    LevelGeometry& getGeometry() { return geometry_; }
    const LevelGeometry& getGeometry() const { return geometry_; }
    Object* getGoal() const { return goal_; }
    Object* getCursor() const { return cursor_; }
    size_t getTileCount() const { return tileCount_; }

private:
    void createBackgrounds();
    bool createTiles(const LevelFile& file);
    void createCursor();
    bool build(const std::string& path);
    // Takes back what a failed load gave the factory, the goal chest included.
    void discard();
    void tutorialStep();

    Object* goal_ = nullptr;
    LevelGeometry geometry_;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    Object* cursor_ = nullptr;
    size_t tileCount_ = 0;
    bool builtWorld_ = false; // tiles and backgrounds were handed to the factory
};

extern Level* g_level;

// Unloads the current level, then makes a new one from level file `number`
// (0 to 3, see Level::kLevelFiles). False, with no level left, when the number
// is unknown or the file cannot be loaded.
bool LoadLevel(int number);
// The same for a level file given by its path.
bool LoadLevelFile(const std::string& path);
// Destroys the current level (with the tutorial's controller), if there is one.
void UnloadLevel();
