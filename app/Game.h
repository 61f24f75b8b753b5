#pragma once
// Runs the game: headless (exact 1/60 s frames, as fast as the CPU goes) or in a window.
#include "app/Options.h"

namespace wg::app {

// The first screen of the game: the first of these scenes that exists.
extern const char* const kStartScenes[];

int Run(const Options& options);

}  // namespace wg::app
