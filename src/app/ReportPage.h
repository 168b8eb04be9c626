// ReportPage: the designers' page of a simulation of every cohort: one HTML file with its
// styles and charts inline (time to level, money and income over time with percentile
// bands, adverts seen per hour), a table per cohort and where players wait longest,
// readable offline in any browser.
#pragma once

#include <string>
#include <vector>

#include "app/PlayerSimulation.h"

class ChartPictures;

struct ReportSettings {
  int playersPerCohort = 20;
  double minutes = 60;
  std::uint64_t seed = 1;
  BotStrategy strategy = BotStrategy::Cheapest;
  double tapsPerSecond = 5;  // NaN when the tables it is drawn from do not say
  std::string commandLine;  // how to make the same page again
};

// `players` holds the players of every cohort shown, in any order.
std::string ReportHtml(const ReportSettings& settings, const std::vector<PlayerOutcome>& players,
                       const ChartPictures& pictures);

// The value below which `share` (0 to 1) of the values lie, between neighbouring values;
// infinite values count as the largest, and a share that falls among them gives infinity.
// NaN for no values.
double Percentile(std::vector<double> values, double share);
