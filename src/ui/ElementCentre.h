// The centre of a HUD element in world space, which flying icons and tutorial hands aim at.
#pragma once

#include "platform/Vector3.h"

class GameObject;

// The average of the four world corners of its rectangle; an object outside the UI
// gives its own world position.
Vector3 ElementCentre(const GameObject& element);
