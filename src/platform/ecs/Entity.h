// Entity: a handle to one entity of an ECS world. The id names a slot that is reused
// after the entity is removed; the generation tells a handle to the old occupant from
// one to the new, so a stale handle is detected instead of reaching someone else.
#pragma once

#include <cstdint>

namespace ecs {

struct Entity {
  std::int32_t id = 0;  // 1-based slot; 0 names no entity (the AdvertisingData default)
  std::uint32_t generation = 0;

  bool IsNull() const { return id == 0; }
  friend bool operator==(Entity a, Entity b) { return a.id == b.id && a.generation == b.generation; }
  friend bool operator!=(Entity a, Entity b) { return !(a == b); }
};

}  // namespace ecs
