// The remembered answers of the scene: the active-in-hierarchy flag, component lookups
// and the first live component of a type must follow every change that can alter them.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace hs {
namespace {

struct Base : Cloneable<Base> {};
struct Derived : Cloneable<Derived, Base> {};
struct Other : Cloneable<Other> {};

TEST(ActiveInHierarchy, FollowsActivationAndReparentingThroughTheWholeSubtree) {
  Engine engine(1);
  Scene& s = engine.scene();
  GameObject* a = s.CreateObject("a");
  GameObject* b = s.CreateObject("b", a);
  GameObject* c = s.CreateObject("c", b);
  GameObject* loose = s.CreateObject("loose");

  a->SetActive(false);
  EXPECT_FALSE(c->ActiveInHierarchy());
  c->SetActive(false);
  a->SetActive(true);
  EXPECT_TRUE(b->ActiveInHierarchy());
  EXPECT_FALSE(c->ActiveInHierarchy()) << "its own flag still holds it back";
  c->SetActive(true);
  EXPECT_TRUE(c->ActiveInHierarchy());

  loose->SetActive(false);
  b->SetParent(loose);  // the subtree moves under an inactive object
  EXPECT_FALSE(b->ActiveInHierarchy());
  EXPECT_FALSE(c->ActiveInHierarchy());
  EXPECT_TRUE(a->ActiveInHierarchy());
  b->SetParent(nullptr);
  EXPECT_TRUE(c->ActiveInHierarchy());

  // Copies take their flags from their new place.
  b->SetActive(false);
  GameObject* copy = s.Instantiate(*b, a);
  ASSERT_NE(copy->FindChild("c"), nullptr);
  EXPECT_FALSE(copy->FindChild("c")->ActiveInHierarchy());
  copy->SetActive(true);
  EXPECT_TRUE(copy->FindChild("c")->ActiveInHierarchy());
  a->SetActive(false);
  EXPECT_FALSE(copy->FindChild("c")->ActiveInHierarchy());
}

TEST(GetComponent, SeesComponentsAddedAfterAnEarlierAnswer) {
  Engine engine(1);
  GameObject* o = engine.scene().CreateObject("o");
  EXPECT_EQ(o->GetComponent<Base>(), nullptr);
  EXPECT_EQ(o->GetComponent<Derived>(), nullptr);
  auto* other = o->AddComponent<Other>();
  auto* d = o->AddComponent<Derived>();
  EXPECT_EQ(o->GetComponent<Base>(), d) << "a derived component answers for its base";
  EXPECT_EQ(o->GetComponent<const Derived>(), d);
  EXPECT_EQ(o->GetComponent<Other>(), other);
  auto* b = o->AddComponent<Base>();
  EXPECT_EQ(o->GetComponent<Base>(), d) << "the first in order stays the answer";
  EXPECT_NE(b, nullptr);
}

TEST(FirstActive, FollowsEnablingActivationCreationAndDestruction) {
  Engine engine(1);
  Scene& s = engine.scene();
  EXPECT_EQ(s.FirstActive<Other>(), nullptr);
  GameObject* first = s.CreateObject("first");
  EXPECT_EQ(s.FirstActive<Other>(), nullptr);
  GameObject* second = s.CreateObject("second");
  auto* two = second->AddComponent<Other>();
  EXPECT_EQ(s.FirstActive<Other>(), two);
  auto* one = first->AddComponent<Other>();
  EXPECT_EQ(s.FirstActive<Other>(), one) << "creation order of the objects decides";
  one->SetEnabled(false);
  EXPECT_EQ(s.FirstActive<Other>(), two);
  one->SetEnabled(true);
  GameObject* holder = s.CreateObject("holder");
  holder->SetActive(false);
  first->SetParent(holder);
  EXPECT_EQ(s.FirstActive<Other>(), two);
  holder->SetActive(true);
  EXPECT_EQ(s.FirstActive<Other>(), one);
  s.Destroy(first);
  EXPECT_EQ(s.FirstActive<Other>(), two) << "an object marked for destruction no longer counts";
  engine.Step(0.1);
  EXPECT_EQ(s.FirstActive<Other>(), two);
  s.Destroy(second);
  engine.Step(0.1);
  EXPECT_EQ(s.FirstActive<Other>(), nullptr);
}

}  // namespace
}  // namespace hs
