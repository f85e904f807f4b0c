// Scene objects: hook order, templates and Instantiate, deferred Destroy, frame order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace hs {
namespace {

// Hooks write through this pointer without checking it. The fixture sets it before each test body
// and clears it after the engine is gone, so these components can live only inside a SceneTest.
std::vector<std::string>* g_log = nullptr;

class Hooks : public Cloneable<Hooks> {
 public:
  explicit Hooks(std::string t = "h") : tag(std::move(t)) {}
  // Copied with the component, so an instantiated copy logs under its template's tag.
  std::string tag;
  void Awake() override { g_log->push_back(tag + ".Awake"); }
  void OnEnable() override { g_log->push_back(tag + ".OnEnable"); }
  void OnDisable() override { g_log->push_back(tag + ".OnDisable"); }
  void Start() override { g_log->push_back(tag + ".Start"); }
  void Update() override { g_log->push_back(tag + ".Update"); }
  void LateUpdate() override { g_log->push_back(tag + ".LateUpdate"); }
  void OnDestroy() override { g_log->push_back(tag + ".OnDestroy"); }
};

struct SceneTest : ::testing::Test {
  std::vector<std::string> log;
  std::unique_ptr<Engine> owned = std::make_unique<Engine>(1);
  // Refers into owned and dangles once TearDown has reset it.
  Engine& engine = *owned;
  void SetUp() override { g_log = &log; }
  void TearDown() override {
    owned.reset();  // the scene's objects are destroyed while the log still exists
    g_log = nullptr;
  }
};

TEST_F(SceneTest, HooksRunInLifecycleOrder) {
  auto* h = engine.scene().CreateObject("a")->AddComponent<Hooks>();
  // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first Step.
  EXPECT_EQ(log, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
  log.clear();
  engine.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"h.Start", "h.Update", "h.LateUpdate"}));
  log.clear();
  // Destroy only marks the object, so h may still be read up to the next Step.
  engine.scene().Destroy(&h->gameObject());
  EXPECT_TRUE(log.empty()) << "destroy is deferred to the end of the frame";
  EXPECT_TRUE(h->gameObject().IsDestroyed());
  engine.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"h.OnDisable", "h.OnDestroy"})) << "a dying object gets no more frames";
  EXPECT_EQ(engine.scene().ObjectCount(), 0u);
}

// An object put under one already on its way out goes with it at the end of the frame:
// left behind, it would point at a freed parent (a missile sticking to a walker removed the
// same frame once did).
TEST_F(SceneTest, AChildJoiningADyingParentDiesWithIt) {
  // The ways an object can gain a parent. In every case the parent was marked for destruction
  // before the join, so the mark has to reach the newcomer at that moment.
  enum class Join { SetParent, SetParentOnGrandchild, CreateObject, Instantiate };
  const std::pair<const char*, Join> cases[] = {
      {"SetParent", Join::SetParent},
      {"SetParent under a dying child", Join::SetParentOnGrandchild},
      {"CreateObject", Join::CreateObject},
      {"Instantiate", Join::Instantiate},
  };
  GameObject* tmpl = engine.scene().CreateTemplate("Missile");
  tmpl->AddComponent<Hooks>("c");
  // Gives the template a child, so that the Instantiate case has a whole copied subtree to remove.
  engine.scene().CreateTemplate("Trail", tmpl);
  for (const auto& [what, join] : cases) {
    SCOPED_TRACE(what);
    Scene& s = engine.scene();
    GameObject* walker = s.CreateObject("Walker");
    GameObject* head = s.CreateObject("Head", walker);
    // Walker and head stay allocated until the Step below, which is why both can still be used as
    // parents.
    s.Destroy(walker);
    // Drops the entries of the case before, whose c.OnDestroy would otherwise satisfy the check
    // for this one.
    log.clear();
    switch (join) {
      // The component is added before the move, so it has already been woken and enabled when its
      // object joins the dying parent.
      case Join::SetParent: s.CreateObject("Missile")->AddComponent<Hooks>("c")->gameObject().SetParent(walker); break;
      case Join::SetParentOnGrandchild: s.CreateObject("Missile")->AddComponent<Hooks>("c")->gameObject().SetParent(head); break;
      case Join::CreateObject: s.CreateObject("Missile", head); break;
      case Join::Instantiate: s.Instantiate(*tmpl, Vec3{1, 2, 0}, head); break;
    }
    engine.Step(0.1);
    // Both templates exist throughout the loop, so a count of zero also shows that templates are
    // not counted.
    EXPECT_EQ(s.ObjectCount(), 0u) << "nothing is left behind";
    if (join == Join::CreateObject) continue;  // made without hooks
    EXPECT_NE(std::find(log.begin(), log.end(), "c.OnDestroy"), log.end()) << "the joined child was destroyed";
    EXPECT_EQ(std::find(log.begin(), log.end(), "c.Update"), log.end()) << "a dying child gets no frame";
    engine.Step(0.1);
  }
}

TEST_F(SceneTest, InactiveObjectWakesWhenFirstActivated) {
  GameObject* o = engine.scene().CreateObject("a");
  o->SetActive(false);
  // On an inactive object even Awake is held back, not just OnEnable; both run inside the
  // SetActive call that first activates it.
  o->AddComponent<Hooks>();
  engine.Step(0.1);
  EXPECT_TRUE(log.empty());
  o->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST_F(SceneTest, InstantiateCopiesTemplateTreeAndLeavesTemplateAlone) {
  Scene& s = engine.scene();
  GameObject* t = s.CreateTemplate("Knight");
  t->AddComponent<Hooks>("root");
  GameObject* helm = s.CreateTemplate("Helm", t);
  // An offset from the template's root. It shows below that a copy keeps the local placement of
  // its children: root at (2, 3, 0) plus (0, 1, 0) puts the helm at (2, 4, 0).
  helm->transform.localPosition = {0, 1, 0};
  helm->AddComponent<Hooks>("helm");
  engine.Step(0.1);
  EXPECT_TRUE(log.empty()) << "templates run no hooks";

  GameObject* copy = s.Instantiate(*t, Vec3{2, 3, 0});
  EXPECT_EQ(copy->name, "Knight");
  ASSERT_NE(copy->FindChild("Helm"), nullptr);
  EXPECT_FALSE(copy->FindChild("Helm")->IsTemplate());
  EXPECT_EQ(copy->FindChild("Helm")->Position(), (Vec3{2, 4, 0}));
  EXPECT_EQ(copy->Position(), (Vec3{2, 3, 0}));
  // The copy must have a component of its own; sharing the template's would let changes to one
  // alter the other.
  EXPECT_NE(copy->GetComponent<Hooks>(), t->GetComponent<Hooks>());
  // Every object of the copy is awake before any is enabled.
  EXPECT_EQ(log, (std::vector<std::string>{"root.Awake", "helm.Awake", "root.OnEnable", "helm.OnEnable"}));
  // The copy bears the same name, yet the template lookup must still return the template.
  EXPECT_EQ(s.FindTemplate("Knight"), t);
}

TEST_F(SceneTest, InstantiateCopiesChildrenWithParentWorldPlacement) {
  Scene& s = engine.scene();
  GameObject* root = s.CreateObject("Rig");
  GameObject* hand = s.CreateObject("Hand", root);
  hand->transform.localPosition = {1, 0, 0};
  // Half a turn about y takes the hand's local (1, 0, 0) to (-1, 0, 0). The copy keeps that
  // rotation, so with its root at x = 5 the hand lands at 5 - 1 = 4. The turn is computed in
  // floating point, hence the tolerances.
  root->transform.localEulerAngles = {0, 180, 0};  // mirrored
  EXPECT_NEAR(hand->Position().x, -1.0f, 1e-5f);
  GameObject* copy = s.Instantiate(*root, Vec3{5, 0, 0});
  ASSERT_NE(copy->FindChild("Hand"), nullptr);
  EXPECT_NEAR(copy->FindChild("Hand")->Position().x, 4.0f, 1e-5f);
  // Copies keep their names, so two objects now answer to this path; the original, made first, is
  // the one found.
  EXPECT_EQ(s.Find("Rig/Hand"), hand);
}

// The frame order: Update, routines, physics, LateUpdate, end-of-frame routines,
// destroys, drawing.
class Victim : public Cloneable<Victim> {
 public:
  // The one hook it has, so the victim adds a single entry to the frame's log.
  void OnDestroy() override { g_log->push_back("Destroy"); }
};

class Orderer : public Cloneable<Orderer> {
 public:
  void Update() override { g_log->push_back("Update"); }
  void LateUpdate() override { g_log->push_back("LateUpdate"); }
  Routine Next() {
    for (;;) {
      // Waiting comes before logging, so starting the routine writes nothing by itself.
      co_await NextFrame();
      g_log->push_back("Routine");
    }
  }
  Routine End() {
    for (;;) {
      co_await EndOfFrame();
      g_log->push_back("EndOfFrame");
    }
  }
};

TEST_F(SceneTest, FrameRunsInTheDesignedOrder) {
  auto* o = engine.scene().CreateObject("o")->AddComponent<Orderer>();
  o->StartRoutine("Next", o->Next());
  o->StartRoutine("End", o->End());
  engine.inputHook = [&](Engine&) { log.push_back("Input"); };
  engine.queue().Post([&] { log.push_back("Queue"); });
  engine.physicsHook = [&](double) { log.push_back("Physics"); };
  engine.drawHook = [&](Scene&) { log.push_back("Draw"); };
  // A first frame whose entries are thrown away, so that the checked frame finds the component
  // started and both routines already looping.
  engine.Step(0.1);
  log.clear();
  // A posted call runs once; the one posted earlier was used up by the first frame, so the checked
  // frame needs another.
  engine.queue().Post([&] { log.push_back("Queue"); });
  // Created and marked before the frame begins, so that its removal falls at the end of this very
  // frame, between the end-of-frame routines and drawing.
  engine.scene().Destroy(&engine.scene().CreateObject("victim")->AddComponent<Victim>()->gameObject());
  engine.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"Input", "Queue", "Update", "Routine", "Physics", "LateUpdate",
                                           "EndOfFrame", "Destroy", "Draw"}));
}

TEST_F(SceneTest, ObjectsCreatedDuringUpdateStartNextFrame) {
  struct Spawner : Cloneable<Spawner> {
    void Update() override {
      // Awake and OnEnable run here, in the middle of the Update pass, while Start and Update of
      // the new object are left for the next frame.
      if (!spawned) scene().CreateObject("late")->AddComponent<Hooks>("late");
      // Without this flag the second frame would spawn again and put another late.Awake into the
      // log checked there.
      spawned = true;
    }
    bool spawned = false;
  };
  engine.scene().CreateObject("s")->AddComponent<Spawner>();
  engine.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  log.clear();
  engine.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(SceneTest, SceneChangeKeepsMarkedObjectsOnly) {
  // The builder fills the scene when it is loaded, not when it is registered.
  engine.RegisterScene("Next", [](Scene& s) { s.CreateObject("fresh"); });
  GameObject* kept = engine.scene().CreateObject("kept");
  kept->DontDestroyOnLoad();
  engine.scene().CreateObject("dropped")->AddComponent<Hooks>("dropped");
  // Removes dropped's Awake and OnEnable, leaving what the load itself causes.
  log.clear();
  // Takes effect at once, without a Step: the unmarked object has already run OnDisable and
  // OnDestroy when the call returns.
  engine.LoadScene("Next");
  EXPECT_EQ(engine.scene().name(), "Next");
  EXPECT_NE(engine.scene().Find("kept"), nullptr);
  EXPECT_NE(engine.scene().Find("fresh"), nullptr);
  EXPECT_EQ(engine.scene().Find("dropped"), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"dropped.OnDisable", "dropped.OnDestroy"}));
}

TEST_F(SceneTest, BackgroundLoadTakesOverAfterItsFrames) {
  engine.RegisterScene("Main", [](Scene& s) { s.CreateObject("main"); });
  engine.LoadSceneAsync("Main", 3);
  EXPECT_TRUE(engine.IsLoading());
  for (int i = 0; i < 3; ++i) {
    engine.Step(0.1);
    // Empty is the name of the scene the engine begins with; it stays current for all three
    // loading frames, and the fourth Step brings the change.
    EXPECT_EQ(engine.scene().name(), "Empty");
  }
  engine.Step(0.1);
  EXPECT_EQ(engine.scene().name(), "Main");
  EXPECT_FALSE(engine.IsLoading());
}

}  // namespace
}  // namespace hs
