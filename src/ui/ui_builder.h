// Short calls that build the game's widgets: boxes, bands, images, texts and framed
// buttons, in the look every screen of the game shares.
#pragma once
#include <algorithm>
#include <functional>
#include <string>

#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "ui/hud_pulse.h"

namespace hs::ui_look {

constexpr Color kInk{0.16f, 0.1f, 0.06f, 1};        // dark brown text on parchment
constexpr Color kCream{1, 0.97f, 0.88f, 1};         // light text on dark backings
constexpr Color kGold{1, 0.84f, 0.3f, 1};
constexpr Color kShade{0.05f, 0.04f, 0.08f, 0.62f};  // translucent dark backing

// Builds widgets under one parent with short calls.
struct Builder {
  // Held by reference, so the scene must outlive the builder. The builder keeps no other state,
  // which makes short-lived local ones cheap.
  Scene& scene;

  GameObject* Box(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos = {}, Vec2 anchor = {0.5f, 0.5f},
                  Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = CreateWidget(scene, name, parent, size, pos, anchor);
    // The pivot is the point of the box that sits at `pos` from the anchor. With pivot {0.5, 1}
    // and anchor {0.5, 1}, pos {0, -20} puts the box's top edge 20 units below the parent's top.
    o->GetComponent<Widget>()->pivot = pivot;
    return o;
  }
  GameObject* Fill(GameObject* parent, const std::string& name, float inset = 0) {
    GameObject* o = CreateWidget(scene, name, parent);
    // Stretch ties the widget to the parent's size, so it needs no size or position of its own.
    o->GetComponent<Widget>()->Stretch(inset);
    return o;
  }
  // A band along the top (edge 1) or bottom (edge 0) of the parent.
  GameObject* Band(GameObject* parent, const std::string& name, float edge, float height, float offset = 0) {
    GameObject* o = CreateWidget(scene, name, parent);
    auto* w = o->GetComponent<Widget>();
    // Both anchors share one height but span the full width, so a width delta of 0 means exactly
    // as wide as the parent.
    w->anchorMin = {0, edge};
    w->anchorMax = {1, edge};
    // With the pivot on the same edge, the band lies inside the parent. A positive offset moves it
    // up, so a top band needs a negative one to move inwards.
    w->pivot = {0.5f, edge};
    w->sizeDelta = {0, height};
    w->anchoredPosition = {0, offset};
    return o;
  }
  // Adds the picture to the given object itself rather than to a child; Sliced, Rounded and Icon
  // build on this and then change the returned image.
  UiImage* Image(GameObject* o, const std::string& sprite, Color color = Color::White()) {
    auto* img = o->AddComponent<UiImage>();
    img->sprite = sprite;
    img->color = color;
    return img;
  }
  UiImage* Sliced(GameObject* o, const std::string& sprite, float border, float fraction) {
    UiImage* img = Image(o, sprite);
    img->look = UiImage::Look::Sliced;
    img->sliceBorder = border;
    img->sliceFraction = fraction;
    return img;
  }
  UiImage* Rounded(GameObject* o, Color color, float radius = 18) {
    UiImage* img = Image(o, "", color);
    img->look = UiImage::Look::Rounded;
    img->cornerRadius = radius;
    return img;
  }
  UiImage* Icon(GameObject* parent, const std::string& name, const std::string& sprite, float size, Vec2 pos,
                Vec2 anchor = {0.5f, 0.5f}) {
    UiImage* img = Image(Box(parent, name, {size, size}, pos, anchor), sprite);
    // The box is square, so the aspect ratio has to be kept or an oblong picture would be
    // distorted.
    img->preserveAspect = true;
    return img;
  }
  // The text goes onto the object passed in. To put text over a framed widget, give it a child
  // made with Box or Fill, as Button does for its caption.
  UiText* Text(GameObject* o, const std::string& text, float size, Color color, TextAlignX ax = TextAlignX::Center,
               TextAlignY ay = TextAlignY::Middle) {
    auto* t = o->AddComponent<UiText>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignX = ax;
    t->alignY = ay;
    return t;
  }
  // Light text with a dark outline: readable over the road.
  UiText* Label(GameObject* o, const std::string& text, float size, TextAlignX ax = TextAlignX::Center) {
    UiText* t = Text(o, text, size, kCream, ax);
    t->outline = true;
    t->outlineColor = {0.1f, 0.06f, 0.04f, 1};
    t->outlineWidth = 2.5f;
    return t;
  }
  // A framed button with an optional icon and caption; it pulses when asked to.
  GameObject* Button(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos, Vec2 anchor,
                     const std::string& sprite, const std::string& icon, const std::string& caption,
                     std::function<void()> onClick, float captionSize = 24) {
    GameObject* o = Box(parent, name, size, pos, anchor);
    Sliced(o, sprite, 18, 0.12f);
    auto* b = o->AddComponent<UiButton>();
    // An empty callback is not subscribed, so a caller may pass none and subscribe to onClick
    // later through the returned object.
    if (onClick) b->onClick.Subscribe(std::move(onClick));
    o->AddComponent<HudPulse>();
    // The shorter side sets the icon size: a 280 by 96 button gets an icon of 67.2 alone, or 52.8
    // when a caption needs room.
    const float iconSize = caption.empty() ? std::min(size.x, size.y) * 0.7f : std::min(size.x, size.y) * 0.55f;
    // With a caption the icon moves up by 12% of the height and the caption down by 30%, for 96
    // units 11.52 and 28.8. Either one alone stays centred vertically.
    if (!icon.empty()) Icon(o, "Icon", icon, iconSize, {0, caption.empty() ? 0 : size.y * 0.12f});
    if (!caption.empty()) {
      GameObject* l = Box(o, "Label", {size.x - 8, captionSize * 1.4f}, {0, icon.empty() ? 0.0f : -size.y * 0.3f});
      Label(l, caption, captionSize);
    }
    return o;
  }
};

// Sprite names of one army's frames. The list in For fills the fields by position, so a new or
// moved field must change in both places at the same index, or later names land in the wrong
// fields.
struct Art {
  std::string panel, header, button, green, red, tab, barFrame, bossFill, slot, activeLocation, inactiveLocation;
  static Art For(bool evil) {
    const std::string side = evil ? "ui/evil/" : "ui/good/";
    return {side + "panel", side + "header", side + "button", side + "button_green", side + "button_red", side + "tab",
            side + "bar_frame", side + "boss_bar_fill", side + "slot", side + "location_active", side + "location_inactive"};
  }
};

}  // namespace hs::ui_look
