#pragma once

namespace plt {

// The game's release, "major.minor.patch". The one number lives in the top
// CMakeLists.txt (project VERSION); the build hands it to this file alone, so
// a new release recompiles one source.
const char* version();

// The reverse-DNS application id: the name of the desktop entry, the icon,
// the AppStream metadata and the window's class, so a desktop ties them
// together.
const char* appId();

} // namespace plt
