// The army's look kept by a screen (ArmyLook lists the pictures and texts once per tree)
// gives what the full walk (ApplyArmyLook) gives, through army swaps and a tree that grows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/army_look.h"

namespace hs {
namespace {

struct Tree {
  GameObject* root = nullptr;
  GameObject* panel = nullptr;
  UiImage* frame = nullptr;  // a picture on the panel, off at first
  UiText* title = nullptr;   // on the panel
  UiText* label = nullptr;   // inside the frame
  UiText* loose = nullptr;   // on no picture
  UiImage* bar = nullptr;    // a picture only the Good army has
};

UiText* Text(Scene& s, GameObject* parent, const char* name) {
  auto* t = s.CreateObject(name, parent)->AddComponent<UiText>();
  t->color = army_look::kGoodInk;
  return t;
}

Tree Build(Scene& s) {
  Tree t;
  t.root = s.CreateObject("Canvas");
  t.panel = s.CreateObject("Panel", t.root);
  t.panel->AddComponent<UiImage>()->sprite = "ui/good/panel";
  t.title = Text(s, t.panel, "Title");
  GameObject* frame = s.CreateObject("Frame", t.panel);
  t.frame = frame->AddComponent<UiImage>();
  t.frame->sprite = "ui/good/slot";
  t.frame->SetEnabled(false);
  t.label = Text(s, frame, "Label");
  t.loose = Text(s, t.root, "Loose");
  t.bar = s.CreateObject("Bar", t.root)->AddComponent<UiImage>();
  t.bar->sprite = "ui/good/xp_bar_fill";
  return t;
}

// Every picture name and ink under `o`, in tree order.
void Look(const GameObject& o, std::vector<std::string>& out) {
  if (const auto* img = o.GetComponent<UiImage>()) out.push_back(o.name + "=" + img->sprite);
  if (const auto* t = o.GetComponent<UiText>())
    out.push_back(o.name + (t->color.r == army_look::kEvilInk.r ? "=evil ink" : "=good ink"));
  for (const GameObject* c : o.children()) Look(*c, out);
}
std::vector<std::string> Look(const GameObject& o) {
  std::vector<std::string> out;
  Look(o, out);
  return out;
}

TEST(ArmyLook, KeptListGivesWhatTheFullWalkGives) {
  Engine engine(1);
  Scene& s = engine.scene();
  const Tree kept = Build(s), walked = Build(s);
  ArmyLook look;
  auto both = [&](bool evil) {
    look.Apply(*kept.root, evil);
    ApplyArmyLook(*walked.root, evil);
    EXPECT_EQ(Look(*kept.root), Look(*walked.root)) << (evil ? "evil" : "good");
  };

  both(true);
  EXPECT_EQ(kept.panel->GetComponent<UiImage>()->sprite, "ui/evil/panel");
  EXPECT_EQ(kept.frame->sprite, "ui/evil/slot");
  EXPECT_EQ(kept.bar->sprite, "ui/good/xp_bar_fill") << "no Evil twin";
  EXPECT_EQ(kept.title->color.r, army_look::kEvilInk.r);
  EXPECT_EQ(kept.label->color.r, army_look::kEvilInk.r) << "the frame is off: the panel is behind it";
  EXPECT_EQ(kept.loose->color.r, army_look::kGoodInk.r) << "no panel behind it";

  // A row added under the panel after the first application takes the look too.
  for (const Tree* t : {&kept, &walked}) {
    GameObject* row = s.CreateObject("Row", t->panel);
    row->AddComponent<UiImage>()->sprite = "ui/good/button";
    Text(s, t->panel, "RowText");
  }
  both(true);
  EXPECT_EQ(kept.panel->FindChild("Row")->GetComponent<UiImage>()->sprite, "ui/evil/button");
  EXPECT_EQ(kept.panel->FindChild("RowText")->GetComponent<UiText>()->color.r, army_look::kEvilInk.r);

  // Back to the Good army, then the frame comes on: it is not an army panel, so the ink of
  // the text inside it is left as it is.
  both(false);
  EXPECT_EQ(kept.panel->GetComponent<UiImage>()->sprite, "ui/good/panel");
  EXPECT_EQ(kept.label->color.r, army_look::kGoodInk.r);
  kept.frame->SetEnabled(true);
  walked.frame->SetEnabled(true);
  both(true);
  EXPECT_EQ(kept.label->color.r, army_look::kGoodInk.r);
  EXPECT_EQ(kept.title->color.r, army_look::kEvilInk.r);
}

}  // namespace
}  // namespace hs
