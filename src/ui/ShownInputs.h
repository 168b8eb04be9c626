// ShownInputs: what a label's text was last made from, so a panel makes the text again
// only when a value it shows changed, or the language, the text table or the decimal
// separator did. Values are compared by their bits, so a NaN shown stays shown and a
// change between 0 and -0 is seen.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "localisation/Translator.h"
#include "platform/NumberFormat.h"

class ShownInputs {
 public:
  ShownInputs() = default;
  // A copy (a cloned panel) makes its texts afresh.
  ShownInputs(const ShownInputs&) {}
  ShownInputs& operator=(const ShownInputs&) {
    known_ = false;
    return *this;
  }

  // True, and remembers them, when the values or the texts' look differ from the last call.
  template <class... T>
  bool Changed(const T&... values) {
    static_assert((sizeof(T) + ... + 0) <= kBytes, "the shown inputs fit the key");
    std::array<unsigned char, kBytes> now{};
    [[maybe_unused]] std::size_t at = 0;  // unread when nothing but the texts is shown
    (Put(now, at, values), ...);
    const Translator::TextsKey texts = Translator::CurrentTextsKey();
    const char separator = NumberFormat::DecimalSeparator();
    if (known_ && now == last_ && texts == texts_ && separator == separator_) return false;
    known_ = true;
    last_ = now;
    texts_ = texts;
    separator_ = separator;
    return true;
  }
  // The next Changed() says yes.
  void Forget() { known_ = false; }

 private:
  static constexpr std::size_t kBytes = 64;
  template <class T>
  static void Put(std::array<unsigned char, kBytes>& out, std::size_t& at, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>, "a shown input is a plain value");
    std::memcpy(out.data() + at, &value, sizeof(T));
    at += sizeof(T);
  }

  std::array<unsigned char, kBytes> last_{};
  Translator::TextsKey texts_;
  char separator_ = 0;
  bool known_ = false;
};
