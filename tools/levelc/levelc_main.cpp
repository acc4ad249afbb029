// levelc: compiles a level source (.lvl text) into the binary level file.
//
//   levelc SOURCE.lvl -o OUT.dat [--preview OUT.png]
//   levelc SOURCE.lvl --preview OUT.png
//
// Errors name the source file, line and column and end with exit status 1.
// On success it prints a summary and every marker's world position.

#include "tools/levelc/levelc_Compiler.h"
#include "tools/levelc/levelc_Preview.h"
#include "tools/levelc/levelc_Source.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr, "usage: levelc SOURCE.lvl [-o OUT.dat] [--preview OUT.png]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string sourcePath, outPath, previewPath;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "-o") == 0 && hasValue)
            outPath = argv[++i];
        else if (std::strcmp(argv[i], "--preview") == 0 && hasValue)
            previewPath = argv[++i];
        else if (argv[i][0] != '-' && sourcePath.empty())
            sourcePath = argv[i];
        else
            return usage();
    }
    if (sourcePath.empty() || (outPath.empty() && previewPath.empty())) return usage();

    levelc::LevelSource source;
    if (!source.load(sourcePath)) {
        std::fprintf(stderr, "%s\n", source.error().c_str());
        return 1;
    }
    const LevelFile level = levelc::Compiler::compile(source);
    if (!outPath.empty()) {
        const LevelFile::Result result = level.writeFile(outPath);
        if (result != LevelFile::Result::Ok) {
            std::fprintf(stderr, "%s: %s\n", outPath.c_str(), LevelFile::describe(result));
            return 1;
        }
    }
    if (!previewPath.empty() && !levelc::Preview(level, source.markers).savePng(previewPath)) {
        std::fprintf(stderr, "%s: cannot write the preview\n", previewPath.c_str());
        return 1;
    }
    std::printf("%s: %ux%u cells, %zu lines, %zu tiles, %zu markers\n", sourcePath.c_str(),
                level.columns, level.rows, level.lines.size(), level.tiles.size(),
                source.markers.size());
    // The builders place things at these positions: list them in world pixels.
    for (const levelc::Marker& marker : source.markers)
        std::printf("  marker %s %d %d\n", marker.name.c_str(), marker.x, marker.y);
    return 0;
}
