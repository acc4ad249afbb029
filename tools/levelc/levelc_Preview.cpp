/*
 * Rasterises a compiled level into a pixel buffer and writes it out as a PNG. The constructor does
 * all the drawing: it fixes scale and size, fills the buffer with water, then paints tiles,
 * collision lines and markers, later layers over earlier ones. World positions go through
 * toPictureX and toPictureY, which need scale_ and worldHeight_ set first. Drawing ends in put,
 * which clips to the buffer, and pixel and savePng then only read the result.
 */
#include "tools/levelc/levelc_Preview.h"

#include "tools/levelc/levelc_Grid.h"
#include "tools/levelc/levelc_TileChooser.h"
#include "tools/levelc/levelc_TileTable.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace levelc {

Preview::Preview(const LevelFile& level, const std::vector<Marker>& markers) {
    const double cell = double(LevelFile::kCellSize);
    const int cells = int(std::max({level.columns, level.rows, 1u}));
    // Cells shrink only when the longer side needs it: 100 cells give 40, clamped to 16, while 300
    // cells give 13 and a side of 3900 pixels.
    const int cellPixels = std::clamp(kMaxSide / cells, 1, kCellPixels);
    scale_ = cellPixels / cell;
    width_ = std::max(1, int(level.columns) * cellPixels);
    height_ = std::max(1, int(level.rows) * cellPixels);
    worldHeight_ = double(level.rows) * cell;
    pixels_.assign(size_t(width_) * size_t(height_), kWater);
    for (const LevelTileRecord& tile : level.tiles)
        drawTile(tile);
    for (const LevelLineRecord& line : level.lines)
        drawLevelLine(line);
    for (const Marker& marker : markers)
        drawMarker(marker);
}

int Preview::toPictureX(double worldX) const {
    return int(std::floor(worldX * scale_));
}

int Preview::toPictureY(double worldY) const {
    // World y runs up and picture y runs down, so the level's top edge lands on row 0.
    return int(std::floor((worldHeight_ - worldY) * scale_));
}

uint32_t Preview::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Preview::put(int x, int y, uint32_t colour) {
    // Clipping here lets the drawing methods pass coordinates beyond the border, as a marker dot
    // near the edge does.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = colour;
}

void Preview::fillRect(int x0, int y0, int x1, int y1, uint32_t colour) {
    // x1 and y1 are excluded, so rectangles that share an edge do not overlap.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            put(x, y, colour);
}

void Preview::fillTriangle(const int (&xs)[3], const int (&ys)[3], uint32_t colour) {
    const int minX = std::min({xs[0], xs[1], xs[2]});
    const int maxX = std::max({xs[0], xs[1], xs[2]});
    const int minY = std::min({ys[0], ys[1], ys[2]});
    const int maxY = std::max({ys[0], ys[1], ys[2]});
    // Pixel centre inside when it is on the same side of all three edges.
    auto side = [&](int i, double px, double py) {
        const int j = (i + 1) % 3;
        return (xs[j] - xs[i]) * (py - ys[i]) - (ys[j] - ys[i]) * (px - xs[i]);
    };
    for (int y = minY; y < maxY; ++y)
        for (int x = minX; x < maxX; ++x) {
            const double s0 = side(0, x + 0.5, y + 0.5);
            const double s1 = side(1, x + 0.5, y + 0.5);
            const double s2 = side(2, x + 0.5, y + 0.5);
            // Both signs count as inside because mirroring a slope reverses the winding of its
            // corners.
            if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0))
                put(x, y, colour);
        }
}

void Preview::drawLine(int x0, int y0, int x1, int y1, uint32_t colour) {
    // One step per pixel of the longer axis leaves no gaps, and the minimum of 1 avoids dividing
    // by zero when both ends share a pixel. From (0, 0) to (4, 2) the 4 steps visit rows 0, 0, 1,
    // 1, 2.
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int i = 0; i <= steps; ++i)
        put(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, colour);
}

void Preview::drawTile(const LevelTileRecord& tile) {
    const int left = toPictureX(tile.x);
    const int top = toPictureY(tile.y);
    const int right = toPictureX(double(tile.x) + LevelFile::kCellSize);
    const int bottom = toPictureY(double(tile.y) - LevelFile::kCellSize);
    const TileChoice choice{tile.tileNumber, tile.mirrored != 0};
    if (tile.tileNumber == kTileSlopeUp || tile.tileNumber == kTileCeilingSlope) {
        // Solid triangle: slope up = corners bottom-left, bottom-right, top-right;
        // ceiling = top-left, top-right, bottom-right; mirroring swaps left/right.
        const bool up = tile.tileNumber == kTileSlopeUp;
        // The triangle tapers to a point at nearX and has its full height at farX. A mirrored
        // slope up gets (right, bottom), (left, bottom), (left, top).
        const int nearX = choice.mirrored ? right : left;
        const int farX = choice.mirrored ? left : right;
        const int xs[3] = {nearX, farX, farX};
        const int ys[3] = {up ? bottom : top, up ? bottom : top, up ? top : bottom};
        fillTriangle(xs, ys, kRock);
        drawLine(nearX, up ? bottom : top, farX, up ? top : bottom, kSand);
        // openSides reports sides for slopes too; going on would cover the triangle with a full
        // square and bands.
        return;
    }
    fillRect(left, top, right, bottom, kRock);
    const uint8_t open = TileChooser::openSides(choice);
    const int band = std::max(1, (right - left) / 6);
    if (open & bit(kN)) fillRect(left, top, right, top + band, kSand);
    if (open & bit(kS)) fillRect(left, bottom - band, right, bottom, kSand);
    if (open & bit(kW)) fillRect(left, top, left + band, bottom, kSand);
    if (open & bit(kE)) fillRect(right - band, top, right, bottom, kSand);
    // An inner corner has one open diagonal, drawn as a small square: kNW picks left and top, its
    // mirror image kNE picks right - band and top.
    if (open & (bit(kNW) | bit(kNE) | bit(kSW) | bit(kSE))) {
        const int x = (open & (bit(kNW) | bit(kSW))) ? left : right - band;
        const int y = (open & (bit(kNW) | bit(kNE))) ? top : bottom - band;
        fillRect(x, y, x + band, y + band, kSand);
    }
}

void Preview::drawLevelLine(const LevelLineRecord& line) {
    const int x0 = toPictureX(line.x1), y0 = toPictureY(line.y1);
    const int x1 = toPictureX(line.x2), y1 = toPictureY(line.y2);
    drawLine(x0, y0, x1, y1, kLine);
    // Front side: n = (d.y, -d.x) / |d| in the world, y flipped in the picture.
    const double dx = double(line.x2) - line.x1, dy = double(line.y2) - line.y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double tick = std::max(3.0, 0.3 * kCellPixels);
    const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    // A line running left, d = (-65, 0), has the normal (0, 1); with a tick of 4.8 the mark ends 5
    // pixels above the middle.
    drawLine(mx, my, mx + int(std::lround(dy / length * tick)),
             my - int(std::lround(-dx / length * tick)), kTick);
}

void Preview::drawMarker(const Marker& marker) {
    const uint32_t colour = marker.name == "hero"    ? kHero
                            : marker.name == "chest" ? kChest
                                                     : kOtherMarker;
    const int cx = toPictureX(marker.x), cy = toPictureY(marker.y);
    // Based on the constant, not the shrunken cell, so dots keep a radius of 4 in big levels.
    const int r = std::max(2, int(0.25 * kCellPixels));
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (x * x + y * y <= r * r) put(cx + x, cy + y, colour);
}

bool Preview::savePng(const std::string& path) const {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) return false;
    for (int y = 0; y < height_; ++y) {
        // pitch counts bytes and may include padding, so the row start is found in bytes before
        // the cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                size_t(y) * size_t(surface->pitch));
        for (int x = 0; x < width_; ++x)
            row[x] = pixel(x, y);
    }
    // The result is kept so that the surface is freed whether or not the write worked.
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace levelc
