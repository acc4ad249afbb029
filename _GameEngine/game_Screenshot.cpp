#include "_GameEngine/game_Screenshot.h"

#include "platform/plt_RenderDevice.h"
#include "platform/plt_Services.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

std::string TakeScreenshot(const std::string& dataDir, const std::tm& local) {
    plt::RenderDevice* device = plt::services().render;
    if (!device || dataDir.empty()) return {};
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(dataDir) / "screenshots";
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string name = plt::screenshotName(local);
    fs::path path = dir / name;
    // gloamby-...-HHMMSS, then -2, -3... before the extension.
    const size_t dot = name.rfind('.');
    const std::string stem = name.substr(0, dot);
    const std::string extension = name.substr(dot);
    for (int n = 2; fs::exists(path, ec) && n < 1000; ++n)
        path = dir / (stem + "-" + std::to_string(n) + extension);
    const std::string where = path.string();
    // The window's picture can be read only while the frame is finished and
    // not yet shown; the runner's pictures are written by the same code.
    device->atNextPresent([device, where] {
        std::string error;
        if (device->saveScreenshot(where, error)) {
            std::printf("screenshot: %s\n", where.c_str());
            std::fflush(stdout);
        } else {
            std::fprintf(stderr, "screenshot: cannot write %s: %s\n", where.c_str(), error.c_str());
        }
    });
    return where;
}
