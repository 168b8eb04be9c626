// HeadlessPlay: `overheat play --headless` (and its narrated form, `play --seconds`): the real
// game scene driven without a display, 60 frames per game second as fast as the machine
// allows, the device clock advanced with the frames and the cannon tapped through the
// engine's pointer input at a steady rate; a summary of where the game stands at the end.
#pragma once

#include "app/PlayOptions.h"

PlayResult RunHeadlessPlay(const PlayOptions& options);
