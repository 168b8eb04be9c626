// ScriptPlay: `overheat play --headless --script FILE`: the real game scene played through
// its UI from a script of commands (see ScriptDriver), or from commands handed over one at
// a time (the monkey's); the script's outcome is the run's exit code.
#pragma once

#include "app/PlayOptions.h"

PlayResult RunScriptPlay(const PlayOptions& options);
