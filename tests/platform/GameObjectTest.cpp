// Finding components by type: a lookup answers as dynamic_cast would (a base finds its
// derived, the first match in the object's order wins, a destroyed one is skipped), from
// the class tags where the type has one.
#include "platform/GameObject.h"

#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "support/EngineFixture.h"

namespace {

class Shape : public Behaviour<Shape> {};
class Circle : public Behaviour<Circle, Shape> {};
class Ring : public Behaviour<Ring, Circle> {};
class Square : public Behaviour<Square, Shape> {};
// Derives without Behaviour: no tag of its own, so a lookup of it asks dynamic_cast.
class PlainCircle : public Circle {};

// An untagged abstract base between Component and the concrete classes.
class Sounding : public Component {
 public:
  virtual int Pitch() const = 0;
};
class Bell : public Behaviour<Bell, Sounding> {
 public:
  int Pitch() const override { return 3; }
};

template <class T>
T* First(GameObject& o) {
  return o.GetComponent<T>();
}

TEST(GameObject, GetComponentFindsTheFirstComponentThatIsOrDerivesFromTheType) {
  EngineFixture f;
  GameObject& o = f.scene().CreateObject("o");
  Square& square = o.AddComponent<Square>();
  Ring& ring = o.AddComponent<Ring>();
  Circle& circle = o.AddComponent<Circle>();
  PlainCircle& plain = o.AddComponent<PlainCircle>();
  Bell& bell = o.AddComponent<Bell>();

  struct Case {
    const char* type;
    Component* found;
    Component* expected;
  };
  const Case cases[] = {
      {"Shape: the first of all", First<Shape>(o), &square},
      {"Circle: its derived Ring comes first", First<Circle>(o), &ring},
      {"Ring: only itself", First<Ring>(o), &ring},
      {"Square", First<Square>(o), &square},
      {"PlainCircle: untagged, exact", First<PlainCircle>(o), &plain},
      {"Sounding: an untagged base", First<Sounding>(o), &bell},
      {"Bell", First<Bell>(o), &bell},
      {"Component: anything", First<Component>(o), &square},
  };
  for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.type;
  (void)circle;

  GameObject& empty = f.scene().CreateObject("empty");
  empty.AddComponent<Square>();
  EXPECT_EQ(empty.GetComponent<Circle>(), nullptr);
  EXPECT_EQ(empty.GetComponent<Sounding>(), nullptr);
}

TEST(GameObject, LookupsSkipADestroyedComponentAndListEveryMatchInOrder) {
  EngineFixture f;
  f.engine.scene().Load();
  GameObject& parent = f.scene().CreateObject("parent");
  GameObject& child = f.scene().CreateObject("child", &parent.transform());
  Ring& ring = parent.AddComponent<Ring>();
  Circle& circle = parent.AddComponent<Circle>();
  Square& square = child.AddComponent<Square>();
  PlainCircle& plain = child.AddComponent<PlainCircle>();

  std::vector<Shape*> shapes;
  parent.GetComponentsInChildren<Shape>(shapes);
  EXPECT_EQ(shapes, (std::vector<Shape*>{&ring, &circle, &square, &plain}));
  EXPECT_EQ(f.scene().FindObjectsOfType<Circle>(), (std::vector<Circle*>{&ring, &circle, &plain}));

  f.scene().Destroy(ring);
  EXPECT_EQ(parent.GetComponent<Circle>(), &circle);
  EXPECT_EQ(parent.GetComponent<Ring>(), nullptr);
  EXPECT_EQ(f.scene().FindObjectOfType<Circle>(), &circle);
}

}  // namespace
