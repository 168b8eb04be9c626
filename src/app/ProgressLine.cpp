// ProgressLine: the time left is the time per finished player so far times the players
// left; the live line is redrawn at most five times a second and ends with a clear to the
// line's end, so a shorter text leaves nothing of a longer one behind.
#include "app/ProgressLine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr double kRedrawSeconds = 0.2;

}  // namespace

ProgressMode ChooseProgressMode(bool quiet, bool progress, bool terminal) {
  if (quiet) return ProgressMode::Quiet;
  if (terminal) return ProgressMode::Live;
  return progress ? ProgressMode::Steps : ProgressMode::Quiet;
}

std::string DurationText(double seconds) {
  const long long s = std::llround(std::max(seconds, 0.0));
  char buffer[48];
  if (s >= 3600)
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", s / 60, s % 60);
  return buffer;
}

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

ProgressLine::ProgressLine(std::string what, int total, ProgressMode mode, std::function<double()> seconds,
                           std::FILE* out)
    : what_(std::move(what)), total_(total), mode_(mode), seconds_(std::move(seconds)), out_(out), start_(seconds_()) {}

std::string ProgressLine::Text(int done, double elapsed) const {
  std::string text = what_ + ": " + std::to_string(done) + " of " + std::to_string(total_) + " players";
  if (total_ > 0) text += " (" + std::to_string(100LL * done / total_) + " %)";
  text += ", " + DurationText(elapsed) + " elapsed";
  if (done > 0 && done < total_) text += ", about " + DurationText(elapsed / done * (total_ - done)) + " left";
  return text;
}

void ProgressLine::Update(int done) {
  if (mode_ == ProgressMode::Quiet || finished_) return;
  const double now = seconds_();
  if (mode_ == ProgressMode::Steps) {
    // Tenths: a line each time another tenth of the players has finished.
    const int step = total_ > 0 ? static_cast<int>(10LL * done / total_) : 10;
    if (step <= lastStep_) return;
    lastStep_ = step;
    std::fprintf(out_, "%s\n", Text(done, now - start_).c_str());
    std::fflush(out_);
    return;
  }
  const bool last = done >= total_;
  if (last) finished_ = true;
  if (done == lastDone_ && now - lastDrawn_ < 1.0) return;  // the clock's second has not moved
  if (!last && done != lastDone_ && drawn_ && now - lastDrawn_ < kRedrawSeconds) return;
  lastDone_ = done;
  lastDrawn_ = now;
  drawn_ = true;
  // The last state stays on the screen, on a line of its own.
  std::fprintf(out_, "\r%s\x1b[K%s", Text(done, now - start_).c_str(), last ? "\n" : "");
  std::fflush(out_);
  if (last) drawn_ = false;
}

void ProgressLine::Finish() {
  finished_ = true;
  if (mode_ != ProgressMode::Live || !drawn_) return;
  std::fputc('\n', out_);
  std::fflush(out_);
  drawn_ = false;
}
