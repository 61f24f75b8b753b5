#pragma once
// The advert service of a run: the desktop stand-in, set up from the deployment settings
// and --ads. Headless runs without --ads let their adverts run to the end by themselves.
#include "app/Options.h"

namespace wg::app {

// The --ads modes, for the command line's check.
extern const char* const kAdModes[4];

// False (with the reason logged) for an unknown mode.
bool InstallAdverts(const Options& o);
// Between frames: advances the adverts and delivers their events. While a full-screen
// advert is up it takes the keys, so nothing under it reacts.
void PumpAdverts(float realSeconds);

}  // namespace wg::app
