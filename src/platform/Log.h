// Log: the engine's debug log and exception log, plain lines at three levels: trace lines
// that follow the game step by step (a panel shown, a level reached), debug lines a support
// person reads (a store set aside, an advert event, a purchase), and exceptions. The last
// lines of the first two are kept together for tests and the debug console; an optional
// sink echoes every line as written, with its level, and decides what it keeps.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

class Log {
 public:
  enum class Channel { Trace, Debug, Exception };
  using Sink = std::function<void(Channel, std::string_view)>;

  explicit Log(std::size_t keepLines = 500) : keep_(keepLines) {}

  void Trace(std::string line);
  void Debug(std::string line);
  void Exception(std::string line);

  // Bounded, so a long session does not grow with every line it logs.
  const std::deque<std::string>& DebugLines() const { return debug_; }
  const std::deque<std::string>& ExceptionLines() const { return exceptions_; }
  bool ContainsDebug(std::string_view fragment) const;
  std::size_t CountDebug(std::string_view fragment) const;
  void Clear();

  void SetSink(Sink sink) { sink_ = std::move(sink); }

 private:
  void Keep(std::deque<std::string>& lines, std::string line);

  std::size_t keep_;
  std::deque<std::string> debug_;
  std::deque<std::string> exceptions_;
  Sink sink_;
};
