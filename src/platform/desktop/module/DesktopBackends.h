// DesktopBackends: the desktop module's one object, which answers the DesktopModule
// interface with the SDL2 window and audio and the Cairo renderer.
#pragma once

#include "platform/desktop/DesktopModule.h"

const DesktopModule& DesktopBackends();
