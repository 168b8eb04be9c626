// TemperatureText: the fly-off label of a temperature change, one decimal and "°C"
// ("-5.0°C"), shared by the ice shot and the hand cooler.
#pragma once

#include <string>

// One decimal, halves rounded away from zero, a point as separator, whatever the locale.
std::string TemperatureText(float degrees);
