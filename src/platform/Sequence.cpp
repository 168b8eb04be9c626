/*
 * Collects actions and waits in order, then turns them into one step function that runs actions
 * until it meets a wait and returns that wait.
 */
#include "platform/Sequence.h"

SequenceBuilder& SequenceBuilder::Then(std::function<void()> action) {
  items_.push_back({std::move(action), Wait{Wait::Kind::Done, 0}});
  return *this;
}

SequenceBuilder& SequenceBuilder::WaitSeconds(float seconds) {
  items_.push_back({nullptr, Wait::ForSeconds(seconds)});
  return *this;
}

SequenceBuilder& SequenceBuilder::WaitFrame() {
  items_.push_back({nullptr, Wait::NextFrame()});
  return *this;
}

// Count 3 and interval 0.5 give action(0), wait, action(1), wait, action(2), with no wait at the
// end.
SequenceBuilder& SequenceBuilder::Repeat(int count, float intervalSeconds, std::function<void(int)> action) {
  auto shared = std::make_shared<std::function<void(int)>>(std::move(action));
  for (int i = 0; i < count; ++i) {
    if (i > 0) WaitSeconds(intervalSeconds);
    Then([shared, i] { (*shared)(i); });
  }
  return *this;
}

SequenceStep SequenceBuilder::Build() {
  auto items = std::make_shared<std::vector<Item>>(std::move(items_));
  // Position and items are shared, so copies of the step continue from one common place.
  auto next = std::make_shared<std::size_t>(0);
  return [items, next]() -> Wait {
    while (*next < items->size()) {
      Item& item = (*items)[(*next)++];
      if (item.action) {
        item.action();
      } else {
        return item.wait;
      }
    }
    return Wait::Finish();
  };
}
