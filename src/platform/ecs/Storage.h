// Storage: the components of one type in a world, as a sparse set: the records lie
// densely in one array (what a system walks), and a slot-indexed table finds an entity's
// record in constant time. Removal moves the last record into the gap, so addresses of
// records are valid only until the next addition or removal of that type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ecs {

using ComponentTypeId = std::uint32_t;

namespace detail {
ComponentTypeId NextComponentTypeId();
}

// A small number per component type, the same in every world of the process.
template <class T>
ComponentTypeId ComponentType() {
  static const ComponentTypeId id = detail::NextComponentTypeId();
  return id;
}

class StorageBase {
 public:
  virtual ~StorageBase() = default;

  bool Has(std::uint32_t slot) const { return slot < sparse_.size() && sparse_[slot] != 0; }
  std::size_t size() const { return dense_.size(); }
  // The slots of the entities holding one, in storage order.
  const std::vector<std::uint32_t>& slots() const { return dense_; }

  virtual bool Erase(std::uint32_t slot) = 0;

 protected:
  std::vector<std::uint32_t> sparse_;  // slot -> dense index + 1; 0: none
  std::vector<std::uint32_t> dense_;   // dense index -> slot
};

template <class T>
class Storage final : public StorageBase {
 public:
  T* Find(std::uint32_t slot) { return Has(slot) ? &data_[sparse_[slot] - 1] : nullptr; }
  const T* Find(std::uint32_t slot) const { return Has(slot) ? &data_[sparse_[slot] - 1] : nullptr; }
  // For a slot known to hold one (a filter's member): no check.
  T& At(std::uint32_t slot) { return data_[sparse_[slot] - 1]; }

  // Replaces the record when the slot already has one.
  T& Put(std::uint32_t slot, T value) {
    if (T* existing = Find(slot)) {
      *existing = std::move(value);
      return *existing;
    }
    if (slot >= sparse_.size()) sparse_.resize(static_cast<std::size_t>(slot) + 1, 0);
    dense_.push_back(slot);
    data_.push_back(std::move(value));
    sparse_[slot] = static_cast<std::uint32_t>(dense_.size());
    return data_.back();
  }

  bool Erase(std::uint32_t slot) override {
    if (!Has(slot)) return false;
    const std::uint32_t index = sparse_[slot] - 1;
    const std::uint32_t last = static_cast<std::uint32_t>(dense_.size() - 1);
    if (index != last) {
      data_[index] = std::move(data_[last]);
      dense_[index] = dense_[last];
      sparse_[dense_[index]] = index + 1;
    }
    data_.pop_back();
    dense_.pop_back();
    sparse_[slot] = 0;
    return true;
  }

  // The records in storage order, parallel to slots().
  std::vector<T>& data() { return data_; }
  const std::vector<T>& data() const { return data_; }

 private:
  std::vector<T> data_;
};

}  // namespace ecs
