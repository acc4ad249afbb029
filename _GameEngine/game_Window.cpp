#include "_GameEngine/game_Window.h"

#include "_Graphics/gfx_Menus.h"
#include "platform/plt_Services.h"

void Window::handleMessage(const plt::Message& m) {
    switch (m.type) {
    case plt::MessageType::Close:
    case plt::MessageType::Destroy:
        plt::services().messages->postQuit(0);
        break;
    case plt::MessageType::KeyDown:
        keyDown(m.wParam, m.lParam);
        break;
    case plt::MessageType::KeyUp:
        keyUp(m.wParam, m.lParam);
        // The G key itself (not the character, which Shift+G would send too)
        // switches the ghost on the options screen.
        if (m.wParam == kGhostKey && g_menus) g_menus->toggleGhost();
        break;
    case plt::MessageType::Char:
        if (!nameEntry(m.wParam)) keyUp(m.wParam, m.lParam);
        break;
    case plt::MessageType::Activate:
        activate(m.wParam != 0);
        break;
    case plt::MessageType::Quit:
        break;
    }
}
