#pragma once

// A level builder for front-end tests: every level number starts the small
// test level compiled at build time, with the hero at its start marker and the
// chest at the far end, wired as the game's own builders wire a level.
bool BuildFrontEndTestLevel(int level);
