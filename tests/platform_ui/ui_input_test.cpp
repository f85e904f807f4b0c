/*
 * Drives an in-process engine with simulated finger presses and typed text, then checks which
 * widget, button or input field reacted. The fixture puts a tap counter in the world and one
 * canvas in the scene, and the tests add widgets to that canvas. Presses go in by widget path, by
 * screen point, or frame by frame through the pointer state. The outcome is read from the button
 * event counters, the field's text and callbacks, and the world's tap count, which grows when the
 * interface leaves a press alone.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/widget.h"

namespace hs {
namespace {

// Stands in for the road's tap area: counts presses the interface left to the world.
class WorldTaps : public Cloneable<WorldTaps> {
 public:
  int taps = 0;
  // Relies on the interface having set consumedByUi before this runs in the same frame; otherwise
  // a press on a button would count as a tap too.
  void Update() override {
    const PointerState& p = engine().pointer();
    if (p.pressedThisFrame && !p.consumedByUi) ++taps;
  }
};

// A canvas at its reference resolution, so canvas units are screen pixels (y flipped).
class UiInput : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.screenWidth = 900;
    engine.screenHeight = 1420;
    InstallUiInput(engine);
    world = engine.scene().CreateObject("Road")->AddComponent<WorldTaps>();
    root = CreateCanvas(engine.scene(), "CoreUI", {900, 1420});
  }
  // A button centred at canvas (x, y) that counts its events.
  struct Counted {
    GameObject* obj;
    UiButton* button;
    int clicks = 0, downs = 0, ups = 0;
  };
  // The counters live on the heap because the subscribers capture their raw address, which stays
  // the same when the unique_ptr is returned. The caller must hold the result for as long as the
  // button may fire. The {0, 0} anchor measures the centre from the parent's lower left, so a
  // default button at (300, 300) covers x 200..400 and y 250..350.
  std::unique_ptr<Counted> MakeButton(const char* name, Vec2 centre, Vec2 size = {200, 100}, GameObject* parent = nullptr) {
    auto c = std::make_unique<Counted>();
    c->obj = CreateWidget(engine.scene(), name, parent ? parent : root, size, centre, {0, 0});
    c->obj->AddComponent<UiImage>();
    c->button = c->obj->AddComponent<UiButton>();
    Counted* raw = c.get();
    c->button->onClick.Subscribe([raw] { ++raw->clicks; });
    c->button->onPointerDown.Subscribe([raw] { ++raw->downs; });
    c->button->onPointerUp.Subscribe([raw] { ++raw->ups; });
    return c;
  }
  // Flips y for a screen 1420 high at scale 1: canvas (300, 300) becomes screen (300, 1120). It
  // does not hold for another screen size.
  static Vec2 Screen(Vec2 canvas) { return {canvas.x, 1420 - canvas.y}; }

  Engine engine;
  WorldTaps* world = nullptr;
  GameObject* root = nullptr;
};

TEST_F(UiInput, PressWidgetClicksExactlyOnce) {
  auto buy = MakeButton("Buy", {300, 300});
  EXPECT_TRUE(PressWidget(engine, "CoreUI/Buy"));
  EXPECT_EQ(buy->clicks, 1);
  EXPECT_EQ(buy->downs, 1);
  EXPECT_EQ(buy->ups, 1);
  EXPECT_FALSE(buy->button->IsHeld());
  EXPECT_EQ(world->taps, 0);
  // Two more frames with no finger change nothing.
  engine.Step(1.0 / 60);
  engine.Step(1.0 / 60);
  EXPECT_EQ(buy->clicks, 1);
}

TEST_F(UiInput, TopmostWidgetTakesThePress) {
  auto under = MakeButton("Under", {300, 300});
  // Over covers x 250..450 and Under 200..400, so x = 330 lies on both and x = 210 on Under alone.
  auto over = MakeButton("Over", {350, 300});  // later sibling: on top where they overlap
  PressScreen(engine, Screen({330, 300}));
  EXPECT_EQ(over->clicks, 1);
  EXPECT_EQ(under->clicks, 0);
  EXPECT_EQ(under->downs, 0);
  PressScreen(engine, Screen({210, 300}));  // only Under is there
  EXPECT_EQ(under->clicks, 1);
}

TEST_F(UiInput, HigherCanvasIsOnTop) {
  auto low = MakeButton("Low", {300, 300});
  GameObject* dialog = CreateCanvas(engine.scene(), "Dialog", {900, 1420});
  dialog->GetComponent<Canvas>()->sortOrder = 10;
  auto high = MakeButton("Ok", {300, 300}, {200, 100}, dialog);
  EXPECT_TRUE(PressWidget(engine, "Dialog/Ok"));
  EXPECT_EQ(high->clicks, 1);
  EXPECT_EQ(low->clicks, 0);
  // Order, not creation, decides: raised above the dialog, the first canvas wins.
  root->GetComponent<Canvas>()->sortOrder = 20;
  // False means that the named widget did not get the press, not that nothing was pressed: the
  // click lands on Low, as its counter shows.
  EXPECT_FALSE(PressWidget(engine, "Dialog/Ok"));
  EXPECT_EQ(high->clicks, 1);
  EXPECT_EQ(low->clicks, 1);
}

TEST_F(UiInput, DisabledButtonTakesThePressButFiresNothing) {
  auto below = MakeButton("Below", {300, 300});
  auto off = MakeButton("Off", {300, 300});
  off->button->interactable = false;
  // True although no event fires: the result tells who took the press, not whether a click came of
  // it.
  EXPECT_TRUE(PressWidget(engine, "CoreUI/Off"));
  EXPECT_EQ(off->clicks + off->downs + off->ups, 0);
  EXPECT_EQ(below->clicks, 0);
  EXPECT_EQ(world->taps, 0);
  off->button->interactable = true;
  PressWidget(engine, "CoreUI/Off");
  EXPECT_EQ(off->clicks, 1);
}

TEST_F(UiInput, EmptyCanvasPassesThePressToTheWorld) {
  auto buy = MakeButton("Buy", {300, 300});
  // A plain image and a text do not block by default.
  GameObject* deco = CreateWidget(engine.scene(), "Deco", root, {900, 400}, {450, 800}, {0, 0});
  deco->AddComponent<UiImage>();
  deco->AddComponent<UiText>()->text = "欢迎";
  // Deco spans y 600..1000 across the full width, so this point is on it and well clear of Buy.
  PressScreen(engine, Screen({450, 800}));
  EXPECT_EQ(world->taps, 1);
  PressScreen(engine, Screen({300, 300}));
  EXPECT_EQ(world->taps, 1);
  EXPECT_EQ(buy->clicks, 1);
  // What comes to that tree later counts: a plain child passes the press on, a button on it
  // takes it, and a disabled one lets it through again.
  GameObject* icon = CreateWidget(engine.scene(), "Icon", deco);
  icon->GetComponent<Widget>()->Stretch();
  PressScreen(engine, Screen({450, 800}));
  EXPECT_EQ(world->taps, 2);
  auto* iconButton = icon->AddComponent<UiButton>();
  PressScreen(engine, Screen({450, 800}));
  EXPECT_EQ(world->taps, 2) << "the new button takes it";
  // Unlike interactable = false, which still takes the press, a disabled component no longer stops
  // it.
  iconButton->SetEnabled(false);
  PressScreen(engine, Screen({450, 800}));
  EXPECT_EQ(world->taps, 3);
  // Marked to block, the panel keeps presses from the world.
  deco->GetComponent<Widget>()->blocksPresses = true;
  PressScreen(engine, Screen({450, 800}));
  EXPECT_EQ(world->taps, 3);
}

TEST_F(UiInput, BlockingPanelAboveAButtonCoversIt) {
  auto buy = MakeButton("Buy", {300, 300});
  // Centred at (450, 710) with the canvas's own size, the panel covers everything, and as the
  // later sibling it lies above Buy.
  GameObject* panel = CreateWidget(engine.scene(), "Panel", root, {900, 1420}, {450, 710}, {0, 0});
  panel->GetComponent<Widget>()->blocksPresses = true;
  EXPECT_FALSE(PressWidget(engine, "CoreUI/Buy"));
  EXPECT_EQ(buy->clicks, 0);
  panel->SetActive(false);
  EXPECT_TRUE(PressWidget(engine, "CoreUI/Buy"));
  EXPECT_EQ(buy->clicks, 1);
}

TEST_F(UiInput, PressOnAChildGoesToItsButton) {
  auto buy = MakeButton("Buy", {300, 300});
  GameObject* label = CreateWidget(engine.scene(), "Label", buy->obj, {180, 80});
  label->AddComponent<UiText>()->text = "购买";
  label->GetComponent<Widget>()->blocksPresses = true;
  // The label is hit but has no button of its own, so the click goes to the button on its parent.
  EXPECT_TRUE(PressWidget(engine, "CoreUI/Buy/Label"));
  EXPECT_EQ(buy->clicks, 1);
}

TEST_F(UiInput, LiftingTheFingerElsewhereIsNoClick) {
  auto buy = MakeButton("Buy", {300, 300});
  // Press, move and release are stepped one by one, so that each state can be checked in its own
  // frame.
  engine.pointer().Press(Screen({300, 300}));
  engine.Step(1.0 / 60);
  EXPECT_TRUE(buy->button->IsHeld());
  EXPECT_EQ(buy->downs, 1);
  engine.pointer().Move(Screen({700, 900}));
  engine.Step(1.0 / 60);
  // The button stays held with the finger outside it; holding ends at the release, wherever that
  // is.
  EXPECT_TRUE(buy->button->IsHeld());
  engine.pointer().Release(Screen({700, 900}));
  engine.Step(1.0 / 60);
  EXPECT_FALSE(buy->button->IsHeld());
  // The release is still reported to the button that was pressed, so downs and ups stay paired
  // even without a click.
  EXPECT_EQ(buy->ups, 1);
  EXPECT_EQ(buy->clicks, 0);
}

TEST_F(UiInput, PressWidgetReportsMissingAndHiddenWidgets) {
  auto buy = MakeButton("Buy", {300, 300});
  EXPECT_FALSE(PressWidget(engine, "CoreUI/Sell"));
  buy->obj->SetActive(false);
  EXPECT_FALSE(PressWidget(engine, "CoreUI/Buy"));
  EXPECT_EQ(buy->clicks, 0);
  EXPECT_EQ(world->taps, 0);  // nothing was pressed at all
}

TEST_F(UiInput, ScaledScreenHitsTheSameWidgets) {
  engine.screenWidth = 540;
  engine.screenHeight = 960;
  auto buy = MakeButton("Buy", {300, 300});
  EXPECT_TRUE(PressWidget(engine, "CoreUI/Buy"));
  EXPECT_EQ(buy->clicks, 1);
  // The edge is taken from the placed widget because Screen() assumes the 1420-high screen.
  const auto at = PlaceWidget(*buy->obj, 540, 960);
  const RectF b = at->ScreenBounds();
  PressScreen(engine, {b.x + b.w + 3, b.y + b.h * 0.5f});  // just right of it
  EXPECT_EQ(buy->clicks, 1);
  EXPECT_EQ(world->taps, 1);
}

TEST_F(UiInput, InputFieldTakesFocusTextAndEndsEdit) {
  GameObject* obj = CreateWidget(engine.scene(), "Code", root, {400, 80}, {450, 700}, {0, 0});
  auto* field = obj->AddComponent<UiInputField>();
  // The limit counts characters, not bytes: the two Chinese characters typed below take six bytes
  // in UTF-8 and still leave room for two more.
  field->characterLimit = 4;
  std::vector<std::string> ended, changed;
  field->onEndEdit.Subscribe([&](const std::string& t) { ended.push_back(t); });
  field->onValueChanged.Subscribe([&](const std::string& t) { changed.push_back(t); });

  EXPECT_FALSE(TypeText(engine.scene(), "x"));  // nothing focused yet
  EXPECT_TRUE(PressWidget(engine, "CoreUI/Code"));
  EXPECT_TRUE(field->IsFocused());
  EXPECT_EQ(FocusedInputField(engine.scene()), field);
  EXPECT_TRUE(TypeText(engine.scene(), "礼包"));
  // The literal is split because a hex escape would otherwise swallow the C and D as further
  // digits.
  EXPECT_TRUE(TypeText(engine.scene(), "AB\x01" "CD"));  // control byte dropped, limit of 4
  EXPECT_EQ(field->text, "礼包AB");
  EXPECT_TRUE(PressKey(engine.scene(), UiKey::Backspace));
  EXPECT_EQ(field->text, "礼包A");
  EXPECT_TRUE(PressKey(engine.scene(), UiKey::Backspace));
  EXPECT_TRUE(PressKey(engine.scene(), UiKey::Backspace));
  EXPECT_EQ(field->text, "礼");
  // Two TypeText calls and three Backspaces: one change per call, however many characters it adds.
  EXPECT_EQ(changed.size(), 5u);
  EXPECT_TRUE(PressKey(engine.scene(), UiKey::Enter));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"礼"});

  // A press elsewhere also ends the edit, once.
  PressWidget(engine, "CoreUI/Code");
  TypeText(engine.scene(), "2");
  // The field covers x 250..650 and y 660..740, so this point misses it; the press ends the edit
  // and still reaches the world.
  PressScreen(engine, Screen({100, 100}));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"礼", "礼2"}));
  EXPECT_EQ(world->taps, 1);
}

TEST_F(UiInput, CopiedButtonStartsWithoutSubscribers) {
  auto buy = MakeButton("Buy", {300, 300});
  GameObject* copy = engine.scene().Instantiate(*buy->obj, root);
  // The new name gives the copy a path of its own, distinct from CoreUI/Buy.
  copy->name = "Copy";
  auto* cb = copy->GetComponent<UiButton>();
  EXPECT_EQ(cb->onClick.SubscriberCount(), 0u);
  int copyClicks = 0;
  cb->onClick.Subscribe([&] { ++copyClicks; });
  EXPECT_TRUE(PressWidget(engine, "CoreUI/Copy"));  // the copy lies on top
  EXPECT_EQ(copyClicks, 1);
  // Had the subscribers been copied, the click on the copy would have raised the original's
  // counter.
  EXPECT_EQ(buy->clicks, 0);
}

}  // namespace
}  // namespace hs
