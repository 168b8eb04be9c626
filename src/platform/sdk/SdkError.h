// SdkError: what an SDK stand-in throws when its start-up is made to fail, the way a
// real SDK throws when it is misconfigured or its service cannot be reached.
#pragma once

#include <stdexcept>
#include <string>

class SdkError : public std::runtime_error {
 public:
  explicit SdkError(const std::string& what) : std::runtime_error(what) {}
};
