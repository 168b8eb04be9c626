// FuzzInput: takes typed values off the front of a fuzz input, the way libFuzzer's
// FuzzedDataProvider does (which only clang ships): an exhausted input yields zeros and
// empty strings, so every target reads as much as it likes.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return size_ == 0; }

  std::uint8_t Byte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }
  bool Bool() { return (Byte() & 1) != 0; }
  std::uint64_t Bits64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | Byte();
    return v;
  }
  // One of n choices, 0 when n is 0.
  std::size_t Pick(std::size_t n) { return n == 0 ? 0 : Byte() % n; }

  // Mostly the values that break things: the ends of the type, zero, one, minus one.
  std::int64_t Int64() {
    static const std::int64_t edges[] = {0,
                                         1,
                                         -1,
                                         std::numeric_limits<std::int32_t>::max(),
                                         std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int64_t>::max(),
                                         std::numeric_limits<std::int64_t>::min(),
                                         1000000,
                                         4294967295LL};
    const std::size_t choice = Pick(12);
    if (choice < std::size(edges)) return edges[choice];
    return static_cast<std::int64_t>(Bits64());
  }
  std::int32_t Int32() {
    const std::int64_t v = Int64();
    return Bool() ? static_cast<std::int32_t>(v) : static_cast<std::int32_t>(v % 1000);
  }
  double Double() {
    static const double edges[] = {0.0,
                                   -0.0,
                                   1.0,
                                   -1.0,
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::max(),
                                   -std::numeric_limits<double>::max(),
                                   std::numeric_limits<float>::max(),
                                   -std::numeric_limits<float>::max(),
                                   1e39,
                                   std::numeric_limits<double>::denorm_min()};
    const std::size_t choice = Pick(18);
    if (choice < std::size(edges)) return edges[choice];
    const std::uint64_t bits = Bits64();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  // A double beyond the float range becomes the infinity of its sign, as a store would
  // round it (the plain conversion is undefined there).
  float Float() {
    const double d = Double();
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
      return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
  }

  // Up to `maxLength` bytes, the length taken first.
  std::string String(std::size_t maxLength) {
    std::size_t n = static_cast<std::size_t>(Byte()) | (static_cast<std::size_t>(Byte()) << 8);
    n = maxLength == 0 ? 0 : n % (maxLength + 1);
    if (n > size_) n = size_;
    std::string out(reinterpret_cast<const char*>(data_), n);
    data_ += n;
    size_ -= n;
    return out;
  }
  std::string Rest() {
    std::string out(reinterpret_cast<const char*>(data_), size_);
    data_ += size_;
    size_ = 0;
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};
