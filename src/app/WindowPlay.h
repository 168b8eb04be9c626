// WindowPlay: `overheat play` with a window: the game played in a desktop window on the real
// clock (from --now on, when given) until the player closes it, the adverts and the store's
// sheets answered on screen and the save's code passed through the clipboard.
#pragma once

#include "app/PlayOptions.h"

// A result with `restart` set: the player took in another save, and the game is to start
// afresh on it, in a new window.
PlayResult RunWindowPlay(const PlayOptions& options);
