// ProgressLine: how far a long run of players has come, on stderr: one line that rewrites
// itself on a terminal, a line at every tenth of the players otherwise (when asked), or
// nothing. The clock is given, so the texts can be checked without waiting.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

enum class ProgressMode { Quiet, Steps, Live };

// --quiet wins; a terminal gets the live line; elsewhere only --progress prints, in steps.
ProgressMode ChooseProgressMode(bool quiet, bool progress, bool terminal);

// "0:07", "12:30", "1:02:03".
std::string DurationText(double seconds);

class ProgressLine {
 public:
  // `seconds` reads a steady clock; `what` starts every line ("overheat simulate").
  ProgressLine(std::string what, int total, ProgressMode mode, std::function<double()> seconds, std::FILE* out);
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // `done` players of the total have finished; called after every player and now and then
  // while they play, so the live line's clock moves.
  void Update(int done);
  // Ends the live line, so what follows starts on a line of its own; the last player's
  // update ends it too. Nothing is printed after it.
  void Finish();

  // The text of one line, without its line end.
  std::string Text(int done, double elapsed) const;

 private:
  std::string what_;
  int total_;
  ProgressMode mode_;
  std::function<double()> seconds_;
  std::FILE* out_;
  double start_;
  int lastStep_ = 0;
  int lastDone_ = -1;
  double lastDrawn_ = -1;
  bool drawn_ = false;
  bool finished_ = false;
};

// The steady clock in seconds, for production use.
double SteadySeconds();
