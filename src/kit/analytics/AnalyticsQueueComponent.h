// AnalyticsQueueComponent: the queue of analytics records waiting for the next frame's
// report. One entity of the kit's world carries it for the world's whole life.
#pragma once

#include <deque>

#include "kit/core/Payloads.h"

namespace kit {

struct AnalyticsQueueComponent {
  std::deque<AnalyticsData> EventsQueue;  // first in, first out
};

}  // namespace kit
