// UIRequest: one thing the UI root was asked to do: the operation's name and the text,
// number and position it was given. The root announces each one to whoever listens (a
// QA overlay, a replay recorder, a test's spy); it keeps none itself.
#pragma once

#include <string>

#include "platform/Vector3.h"

struct UIRequest {
  std::string operation;  // the method's name
  std::string text;
  int number = 0;
  Vector3 position;
};
