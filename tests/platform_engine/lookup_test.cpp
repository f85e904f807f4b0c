// The remembered answers of the scene: the active-in-hierarchy flag, component lookups,
// the first live component of a type and the lists the frame passes walk must follow
// every change that can alter them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace hs {
namespace {

// Changes a small scene step by step and asks the same questions again after each change, since an
// answer kept from before must not outlive what it was based on. Base, Derived and Other are empty
// components that tell lookups by exact type from lookups through a base class. The later tests
// use components that log their hooks, so one list shows both which objects a frame reached and in
// what order. Destruction is checked twice, right after Destroy and again after the next Step.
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
  // Switched off while its ancestor is already off, so nothing visible changes now; the flag must
  // still be remembered when `a` comes back.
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
  // Without a parent, `b` is a root again and only its own flag counts.
  b->SetParent(nullptr);
  EXPECT_TRUE(c->ActiveInHierarchy());

  // Copies take their flags from their new place.
  b->SetActive(false);
  // The copy takes over the switched-off flag of `b`, so its child is inactive although the new
  // parent `a` is active.
  GameObject* copy = s.Instantiate(*b, a);
  ASSERT_NE(copy->FindChild("c"), nullptr);
  EXPECT_FALSE(copy->FindChild("c")->ActiveInHierarchy());
  copy->SetActive(true);
  EXPECT_TRUE(copy->FindChild("c")->ActiveInHierarchy());
  // `a` is two levels above the copied child, so the change has to travel through the whole
  // subtree.
  a->SetActive(false);
  EXPECT_FALSE(copy->FindChild("c")->ActiveInHierarchy());
}

TEST(GetComponent, SeesComponentsAddedAfterAnEarlierAnswer) {
  Engine engine(1);
  GameObject* o = engine.scene().CreateObject("o");
  // Asking before anything is attached makes the object answer null once; that answer must not
  // survive the additions below.
  EXPECT_EQ(o->GetComponent<Base>(), nullptr);
  EXPECT_EQ(o->GetComponent<Derived>(), nullptr);
  auto* other = o->AddComponent<Other>();
  auto* d = o->AddComponent<Derived>();
  EXPECT_EQ(o->GetComponent<Base>(), d) << "a derived component answers for its base";
  // Asking for the const type finds the same component.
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
  // This component is newer than `two`, but its object is older and therefore comes first.
  auto* one = first->AddComponent<Other>();
  EXPECT_EQ(s.FirstActive<Other>(), one) << "creation order of the objects decides";
  one->SetEnabled(false);
  EXPECT_EQ(s.FirstActive<Other>(), two);
  one->SetEnabled(true);
  GameObject* holder = s.CreateObject("holder");
  holder->SetActive(false);
  // Neither the component nor its object is switched off here; moving under an inactive parent is
  // enough to lose the place.
  first->SetParent(holder);
  EXPECT_EQ(s.FirstActive<Other>(), two);
  holder->SetActive(true);
  EXPECT_EQ(s.FirstActive<Other>(), one);
  s.Destroy(first);
  EXPECT_EQ(s.FirstActive<Other>(), two) << "an object marked for destruction no longer counts";
  // The step carries out the destruction, and the answer must be the same before and after it.
  engine.Step(0.1);
  EXPECT_EQ(s.FirstActive<Other>(), two);
  s.Destroy(second);
  engine.Step(0.1);
  EXPECT_EQ(s.FirstActive<Other>(), nullptr);
}

TEST(FindComponents, KeepsCreationOrderAsComponentsComeAndGo) {
  Engine engine(1);
  Scene& s = engine.scene();
  GameObject* a = s.CreateObject("a");
  EXPECT_TRUE(s.FindComponents<Base>().empty());  // the list is kept from here on
  auto* first = a->AddComponent<Base>();
  GameObject* b = s.CreateObject("b");
  b->SetActive(false);
  auto* second = b->AddComponent<Derived>();
  EXPECT_EQ(s.FindComponents<Base>(), (std::vector<Base*>{first, second})) << "inactive objects count";
  auto* late = a->AddComponent<Derived>();  // an older object's new component goes before b's
  EXPECT_EQ(s.FindComponents<Base>(), (std::vector<Base*>{first, late, second}));
  // The copy is the youngest object and goes to the end of the list. Like `b` it is inactive,
  // which does not matter for this lookup.
  GameObject* copy = s.Instantiate(*b);
  auto* third = copy->GetComponent<Derived>();
  // The list for the derived type leaves out `first`, which is a plain Base.
  EXPECT_EQ(s.FindComponents<Derived>(), (std::vector<Derived*>{late, second, third}));
  s.Destroy(a);
  EXPECT_EQ(s.FindComponents<Base>(), (std::vector<Base*>{second, third}));
  engine.Step(0.1);
  EXPECT_EQ(s.FindComponents<Base>(), (std::vector<Base*>{second, third}));
  EXPECT_TRUE(s.FindComponents<Other>().empty());
  GameObject* tmpl = s.CreateTemplate("t");
  tmpl->AddComponent<Base>();
  EXPECT_EQ(s.FindComponents<Base>().size(), 2u) << "templates are not in play";
}

// Logs its hooks; `onUpdate` runs inside its Update.
struct Logger : Cloneable<Logger> {
  Logger(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
  // Borrowed from the test, which has to keep the list alive while hooks can still run.
  std::vector<std::string>* log;
  std::string tag;
  std::function<void()> onUpdate;
  void Start() override { log->push_back(tag + ".Start"); }
  void Update() override {
    log->push_back(tag + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { log->push_back(tag + ".Late"); }
};
// Has no per-frame hook, so its object starts with nothing to update until a test adds a Logger to
// it.
struct StartOnly : Cloneable<StartOnly> {
  explicit StartOnly(std::vector<std::string>* l) : log(l) {}
  std::vector<std::string>* log;
  void Start() override { log->push_back("idle.Start"); }
};

TEST(FramePasses, ReachWhatAnEarlierObjectWakesAndSkipWhatItStops) {
  Engine engine(1);
  Scene& s = engine.scene();
  std::vector<std::string> log;
  auto* a = s.CreateObject("a")->AddComponent<Logger>(&log, "a");
  GameObject* b = s.CreateObject("b");
  b->AddComponent<Logger>(&log, "b");
  GameObject* c = s.CreateObject("c");
  c->AddComponent<Logger>(&log, "c");
  c->SetActive(false);
  GameObject* d = s.CreateObject("d");
  d->AddComponent<StartOnly>(&log);
  // Uses up the Start calls of `a`, `b` and `d`. The inactive `c` is not started, which leaves its
  // Start for the frame that wakes it.
  engine.Step(0.1);
  log.clear();
  a->onUpdate = [&] {
    b->SetActive(false);
    c->SetActive(true);
    // Makes the callback work for one frame only. It comes last because clearing the function
    // destroys the running lambda along with its captures.
    a->onUpdate = nullptr;
  };
  engine.Step(0.1);
  // `b` was stopped before its turn and gets neither Update nor LateUpdate. `c` was woken before
  // its turn and gets Start, Update and LateUpdate in the same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "c.Start", "c.Update", "a.Late", "c.Late"}));

  // A component added in the pass to an object the pass has not reached yet is called in it;
  // an object made in the pass waits for the next frame.
  log.clear();
  GameObject* e = nullptr;
  a->onUpdate = [&] {
    // `d` existed before this frame and comes after `a`, so its new component can still be
    // reached.
    d->AddComponent<Logger>(&log, "d");
    e = s.CreateObject("e");
    e->AddComponent<Logger>(&log, "e");
    a->onUpdate = nullptr;
  };
  engine.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "c.Update", "d.Start", "d.Update", "a.Late", "c.Late",
                                           "d.Late"}));
  log.clear();
  engine.Step(0.1);
  // `e` starts one frame after it was made and takes the last place, while `d` is not started a
  // second time.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "c.Update", "d.Update", "e.Start", "e.Update", "a.Late",
                                           "c.Late", "d.Late", "e.Late"}));

  // Woken again, an object's components carry on; a destroyed one is not called again.
  log.clear();
  b->SetActive(true);
  s.Destroy(c);
  engine.Step(0.1);
  // `b` returns to its old place after `a` without another Start, and `c` is skipped from the
  // moment it was marked, in both passes.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.Update", "d.Update", "e.Update", "a.Late", "b.Late",
                                           "d.Late", "e.Late"}));
}

// The passes call only the components with work, in their order on the object, and stop at
// what an earlier one of them switches off.
TEST(FramePasses, ComponentsOfOneObjectRunInTheirOrderAndStopWithWhatTheySwitchOff) {
  Engine engine(1);
  Scene& s = engine.scene();
  std::vector<std::string> log;
  GameObject* x = s.CreateObject("x");
  auto* first = x->AddComponent<Logger>(&log, "x1");
  x->AddComponent<StartOnly>(&log);
  auto* second = x->AddComponent<Logger>(&log, "x2");
  x->AddComponent<Logger>(&log, "x3");
  engine.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"x1.Start", "x1.Update", "idle.Start", "x2.Start", "x2.Update", "x3.Start",
                                           "x3.Update", "x1.Late", "x2.Late", "x3.Late"}));
  log.clear();
  first->onUpdate = [&] {
    second->SetEnabled(false);
    first->onUpdate = nullptr;
  };
  engine.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"x1.Update", "x3.Update", "x1.Late", "x3.Late"}));
  log.clear();
  second->SetEnabled(true);
  first->onUpdate = [&] {
    x->SetActive(false);
    first->onUpdate = nullptr;
  };
  engine.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"x1.Update"}));
  log.clear();
  x->SetActive(true);
  engine.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"x1.Update", "x2.Update", "x3.Update", "x1.Late", "x2.Late", "x3.Late"}));
}

// A component switched off before it ever ran waits off the passes; switched on, it starts
// in the pass that reaches it, the same pass when an earlier component switched it on.
TEST(FramePasses, AComponentSwitchedOffBeforeItRanStartsOnceSwitchedOn) {
  Engine engine(1);
  Scene& s = engine.scene();
  std::vector<std::string> log;
  auto* first = s.CreateObject("x")->AddComponent<Logger>(&log, "x");
  GameObject* y = s.CreateObject("y");
  auto* waiting = y->AddComponent<Logger>(&log, "y");
  waiting->SetEnabled(false);
  y->SetActive(false);  // its object put away and out again meanwhile
  y->SetActive(true);
  engine.Step(0.1);
  engine.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"x.Start", "x.Update", "x.Late", "x.Update", "x.Late"}));
  log.clear();
  first->onUpdate = [&] {
    waiting->SetEnabled(true);
    first->onUpdate = nullptr;
  };
  engine.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"x.Update", "y.Start", "y.Update", "x.Late", "y.Late"}));
  log.clear();
  waiting->SetEnabled(false);
  engine.Step(0.1);
  waiting->SetEnabled(true);
  engine.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"x.Update", "x.Late", "x.Update", "y.Update", "x.Late", "y.Late"}));
}

struct ForTheEye : Logger {
  using Logger::Logger;
  ForTheEye(const ForTheEye&) = default;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ForTheEye>(*this); }
  explicit ForTheEye(std::vector<std::string>* l) : Logger(l, "eye") { UpdateOnlyOnDrawnFrames(); }
};

// An Update for the eye only: started as any other, then called on drawn frames only, in its
// turn among the others; copies of it (Instantiate) keep the rule.
TEST(FramePasses, AnUpdateForTheEyeRunsOnDrawnFramesOnly) {
  Engine engine(1);
  Scene& s = engine.scene();
  std::vector<std::string> log;
  GameObject* eye = s.CreateObject("eye");
  eye->AddComponent<ForTheEye>(&log);
  s.CreateObject("x")->AddComponent<Logger>(&log, "x");
  engine.Step(0.1);
  engine.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"eye.Start", "eye.Update", "x.Start", "x.Update", "eye.Late", "x.Late",
                                           "x.Update", "eye.Late", "x.Late"}));
  log.clear();
  engine.SetDrawsFrames(true);
  s.Instantiate(*eye, {});
  engine.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"eye.Update", "x.Update", "eye.Start", "eye.Update", "eye.Late", "x.Late",
                                           "eye.Late"}));
  log.clear();
  engine.SetDrawsFrames(false);
  engine.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"x.Update", "eye.Late", "x.Late", "eye.Late"}));
}

TEST(FramePasses, KeptObjectsKeepTheirTurnInTheNextScene) {
  Engine engine(1);
  std::vector<std::string> log;
  engine.RegisterScene("Next", [&](Scene& s) { s.CreateObject("fresh")->AddComponent<Logger>(&log, "fresh"); });
  GameObject* kept = engine.scene().CreateObject("kept");
  kept->AddComponent<Logger>(&log, "kept");
  kept->DontDestroyOnLoad();
  // The kept object starts in the first scene, so a second "kept.Start" after the change would
  // show up in the list below.
  engine.Step(0.1);
  engine.LoadScene("Next");
  log.clear();
  engine.Step(0.1);
  // The kept object is older than anything the new scene creates, so it goes first in both passes.
  EXPECT_EQ(log, (std::vector<std::string>{"kept.Update", "fresh.Start", "fresh.Update", "kept.Late", "fresh.Late"}));
}

}  // namespace
}  // namespace hs
