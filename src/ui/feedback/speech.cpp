/*
 * Shows conversation lines as rounded bubbles on the canvas of its own object. Each late update
 * first makes sure the bubbles exist, then, on drawn frames, works out a canvas point for every
 * speaker and passes it with the speaker's current text to Draw. Draw alone decides whether a
 * bubble is visible, sizes it to its text and keeps it within the screen's sides. Nothing is
 * stored about the conversations themselves, so a change there appears on the next drawn frame.
 */
#include "ui/feedback/speech.h"

#include <algorithm>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "progression/conversation_background.h"
#include "progression/conversation_manager.h"
#include "ui/feedback/overlay.h"
#include "ui/ui_manager.h"

namespace hs {

namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), since the byte length would
// make Chinese lines far too wide: "暴击!" is 7 bytes but counts as 3.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

SpeechBubbles::Bubble SpeechBubbles::MakeBubble(const char* name) {
  Bubble b;
  b.root = CreateWidget(scene(), name, &gameObject(), {300, 64}, {}, {0, 0});
  // With the pivot at the bottom centre, a taller bubble grows upwards from its point and the side
  // limits in Draw can use half its width.
  b.root->GetComponent<Widget>()->pivot = {0.5f, 0};
  b.backing = b.root->AddComponent<UiImage>();
  b.backing->look = UiImage::Look::Rounded;
  b.backing->cornerRadius = 22;
  b.backing->color = {1, 0.98f, 0.92f, 0.94f};
  GameObject* t = CreateWidget(scene(), "Text", b.root);
  t->GetComponent<Widget>()->Stretch(10);
  b.text = t->AddComponent<UiText>();
  b.text->fontSize = kFontSize;
  b.text->color = {0.16f, 0.1f, 0.06f, 1};
  b.text->alignX = TextAlignX::Center;
  b.text->alignY = TextAlignY::Middle;
  b.root->SetActive(false);
  return b;
}

// Gives a usable point only when it returns true; it fails without a main character, a canvas or a
// camera.
bool SpeechBubbles::RoadHolder(Vec2& out) const {
  const EntityManager* em = GetEntityManager();
  const PlayerEntity* main = em ? em->GetPrimaryPlayer() : nullptr;
  const Canvas* canvas = gameObject().GetComponent<Canvas>();
  if (!main || !canvas) return false;
  if (!WorldToCanvas(scene(), engine(), *canvas, AboveHead(*main, 2.0f), out)) return false;
  out.y -= kHolderBelowHead;
  return true;
}

void SpeechBubbles::Draw(Bubble& bubble, const SpeechText& speech, Vec2 at, bool shown) {
  // An empty line hides the bubble even when the conversation marks it visible.
  shown = shown && speech.visible && !speech.text.empty();
  if (bubble.root->activeSelf() != shown) bubble.root->SetActive(shown);
  if (!shown) return;
  // The size depends on the text alone, so it is worked out only when the text changes. For 20
  // characters the width stops at 18 * 28 * 1.02 + 36 = 550.08, and two lines give a height of 2 *
  // 28 * 1.35 + 26 = 101.6.
  if (bubble.text->text != speech.text) {
    bubble.text->text = speech.text;
    // Lines of up to about eighteen characters; longer ones wrap onto a second line.
    const float chars = static_cast<float>(CodePoints(speech.text));
    const float perLine = 18;
    const float width = std::min(chars, perLine) * kFontSize * 1.02f + 36;
    const float lines = std::max(1.0f, std::ceil(chars / perLine));
    bubble.root->GetComponent<Widget>()->sizeDelta = {width, lines * kFontSize * 1.35f + 26};
  }
  // Kept whole on the screen: a line near an edge slides in.
  Widget* w = bubble.root->GetComponent<Widget>();
  if (const Canvas* canvas = gameObject().GetComponent<Canvas>()) {
    // Subtracting two converted points gives the screen's width in canvas units.
    const float width = canvas->ScreenToCanvas({static_cast<float>(engine().screenWidth), 0}, engine().screenWidth,
                                               engine().screenHeight).x -
                        canvas->ScreenToCanvas({0, 0}, engine().screenWidth, engine().screenHeight).x;
    const float half = w->sizeDelta.x / 2 + 8;
    // A bubble 550.08 wide has a half of 283.04 including the 8-unit margin, so a point at x = 100
    // moves to 283.04. A bubble too wide for the screen is left alone, because clamp needs its
    // lower limit below its upper one.
    if (width > 2 * half) at.x = std::clamp(at.x, half, width - half);
  }
  w->anchoredPosition = at;
}

void SpeechBubbles::LateUpdate() {
  if (!road.root) road = MakeBubble("RoadSpeech");
  // The flag, rather than an empty list, records the search, so a scene without talkers is not
  // searched again every frame.
  if (!talkersFound_) {
    talkers_ = scene().FindComponents<BackgroundConversationalManager>();
    talkersFound_ = true;
  }
  while (chatter.size() < talkers_.size()) chatter.push_back(MakeBubble("Chatter"));
  // Placing the lines is for the eye only (they take no presses): an undrawn frame leaves
  // them as they are, and the next drawn one places them from what the conversations show.
  if (!DrawsFrames()) return;
  // Lines are heard over the road only: a full panel or the dialog hides them.
  const UIManager* ui = GetUIManager();
  // With no UI manager or no active panel, the road counts as in view.
  const bool roadInView = !ui || !ui->activeUI || ui->IsCoreUIActive();
  const Canvas* canvas = gameObject().GetComponent<Canvas>();

  if (const ConversationManager* cm = GetConversationManager()) {
    Vec2 holder;
    const bool placed = RoadHolder(holder);
    // If no holder was found, Draw hides the bubble and returns before it uses the position.
    Draw(road, cm->mainText, holder + cm->mainTextHolder + cm->mainText.position, placed && roadInView);
  } else {
    road.root->SetActive(false);
  }

  const auto& talkers = talkers_;
  // Bubble i belongs to talker i, so both lists must keep the same order.
  for (size_t i = 0; i < chatter.size(); ++i) {
    if (i >= talkers.size() || !canvas) {
      chatter[i].root->SetActive(false);
      continue;
    }
    const BackgroundConversationalManager* talker = talkers[i];
    Vec2 at;
    // An inactive talker is not projected at all; its bubble is hidden.
    const bool placed = talker->gameObject().ActiveInHierarchy() &&
                        WorldToCanvas(scene(), engine(), *canvas, talker->gameObject().Position(), at);
    Draw(chatter[i], talker->mainText, at + talker->mainText.position, placed && roadInView);
  }
}

}  // namespace hs
