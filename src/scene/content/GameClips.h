// GameClips: every sound and music loop of the game under the clip names the scene's
// sound sources use ("Audio/Overheat", "Audio/BackMusic1"). The front end that starts an
// audio backend synthesizes this library and hands it over; the engine plays whatever
// library it is given.
#pragma once

#include "platform/audio/AudioClip.h"

// Every clip of the game, synthesized at `sampleRate`.
ClipLibrary SynthesizeGameClips(int sampleRate = 22050);
