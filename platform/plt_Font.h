#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plt {

// One TrueType font file opened at one size, turning strings into pictures.
class Font final {
  public:
    // height < 0 asks for characters of -height pixels (the em square);
    // height > 0 for lines of that many pixels; 0 for a default size.
    // Null (and `error` set) when the file cannot be opened.
    static std::unique_ptr<Font> open(const std::string& path, int height, bool bold,
                                      std::string& error);
    // The family name stored in a font file, empty (and `error` set) when
    // it cannot be read.
    static std::string familyName(const std::string& path);
    static std::string familyName(const std::string& path, std::string& error);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // One line of white glyphs on transparent pixels: width x height RGBA
    // rows from the top. False (and nothing written) for an empty string or
    // a failure.
    bool render(const std::string& text, std::vector<uint8_t>& rgba, int& width, int& height,
                std::string& error) const;
    int lineHeight() const;
    bool isBold() const { return bold_; }

  private:
    Font(void* handle, bool bold) : handle_(handle), bold_(bold) {}

    void* handle_; // the SDL_ttf font
    bool bold_;
};

} // namespace plt
