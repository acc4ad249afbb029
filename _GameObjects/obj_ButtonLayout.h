#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One button of the layout file, as the file gives it: (left, top) is the
// upper-left corner in menu-screen world coordinates (y up).
struct ButtonRecord {
    int buttonId = 0;
    int screen = 0;            // the state id of the screen that shows it
    bool screenListed = false; // false: an unknown screen name (id 0, in no list)
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // The button's position is its centre, computed in 32-bit floats.
    float centreX() const { return left + width * 0.5f; }
    float centreY() const { return top - height * 0.5f; }
};

// Reads the button layout file: records "%s%s%f,%f,%f,%f\n" (screen name,
// button name, left, top, width, height) up to the first one that does not
// give all six fields. The file is only ever read.
class ButtonLayout final {
  public:
    static constexpr int kButtonCount = 21;
    static constexpr int kScreenCount = 13;
    static constexpr std::size_t kMaxToken = 15;
    static constexpr const char* kPath = "_Assets/_data/Buttons.txt";
    // The shipped layout is 1 KiB of 34 buttons: these leave room for any
    // real layout and refuse a file that would only cost time and memory.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr std::size_t kMaxButtons = 256;

    // Parses the bytes of a layout file. Returns true when every record was
    // read, false when reading stopped at a bad one (the records before it
    // are kept).
    bool parse(std::string_view bytes);
    // False when the file cannot be opened (no records) or a record is bad.
    bool load(const std::string& path);
    // Why parse or load failed, in words naming the file and line
    // ("_Assets/_data/Buttons.txt, line 3: ..."); empty after a success.
    const std::string& error() const { return error_; }

    const std::vector<ButtonRecord>& records() const { return records_; }
    // The 1-based line on which the bad record starts; 0 when there was none.
    int badLine() const { return badLine_; }

    // Button names: "BLANK" 0 .. "QUITLVL" 20; any other token gives 0.
    static int buttonId(std::string_view name);
    // The name of a button id; empty outside 0..20.
    static std::string_view buttonName(int id);
    // Screen names: the state id, or -1 for a token that names no screen.
    static int screenId(std::string_view name);
    // The screen name of a state id; empty for a state with no buttons.
    static std::string_view screenName(int stateId);
    // The state id of the i-th of the thirteen screens (i in 0..12), in the
    // order of their ids.
    static int screenAt(int index);

  private:
    std::vector<ButtonRecord> records_;
    int badLine_ = 0;
    std::string error_;
};
