#pragma once
#include "_LevelSpecific/lvl_LevelFile.h"
#include "tools/levelc/levelc_Source.h"

#include <cstdint>
#include <string>
#include <vector>

namespace levelc {

// A small picture of a compiled level: tiles as flat shapes with their open
// sides marked in sand colour, collision lines with a tick on the front side,
// and the markers as coloured dots.
class Preview final {
  public:
    // Pixels per 65-pixel cell, lowered for big levels so that the picture
    // stays under kMaxSide pixels a side.
    static constexpr int kCellPixels = 16;
    static constexpr int kMaxSide = 4096;

    Preview(const LevelFile& level, const std::vector<Marker>& markers);

    int width() const { return width_; }
    int height() const { return height_; }
    // 0xRRGGBB at picture pixel (x, y), y down.
    uint32_t pixel(int x, int y) const;
    // Picture pixel of a world position.
    int toPictureX(double worldX) const;
    int toPictureY(double worldY) const;

    bool savePng(const std::string& path) const;

    static constexpr uint32_t kWater = 0x14324a;
    static constexpr uint32_t kRock = 0x5a5048;
    static constexpr uint32_t kSand = 0xd8c078;
    static constexpr uint32_t kLine = 0xffe040;
    static constexpr uint32_t kTick = 0xff4040;
    static constexpr uint32_t kHero = 0x40ff60;
    static constexpr uint32_t kChest = 0xffa000;
    static constexpr uint32_t kOtherMarker = 0xff40ff;

  private:
    void fillRect(int x0, int y0, int x1, int y1, uint32_t colour);
    void fillTriangle(const int (&xs)[3], const int (&ys)[3], uint32_t colour);
    void drawLine(int x0, int y0, int x1, int y1, uint32_t colour);
    void put(int x, int y, uint32_t colour);
    void drawTile(const LevelTileRecord& tile);
    void drawLevelLine(const LevelLineRecord& line);
    void drawMarker(const Marker& marker);

    double scale_; // picture pixels per world pixel
    int width_;
    int height_;
    double worldHeight_;
    std::vector<uint32_t> pixels_;
};

} // namespace levelc
