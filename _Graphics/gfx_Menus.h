#pragma once
#include <string>

// The front end's state machine: which screen is up, and what runs each frame.
class Menus final {
public:
    static void create();
    static void destroy();

    void setState(int state);
    void update();

    // The name typed on the name-entry screen (state 11).
    const std::string& nameText() const { return nameText_; }
    void setNameText(const std::string& text) { nameText_ = text; }
    void submitName(const std::string& name);

    int GameState = 0;

private:
    Menus() = default;
    std::string nameText_;
};

extern Menus* g_menus;

// The current state, or 0 before the front end exists.
inline int CurrentGameState() { return g_menus ? g_menus->GameState : 0; }
