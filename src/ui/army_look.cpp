#include "ui/army_look.h"

#include <string>
#include <string_view>

#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hs {

namespace {

constexpr std::string_view kGood = "ui/good/", kEvil = "ui/evil/";

// Alpha is left out, so a half-faded ink still counts as that ink.
bool SameColor(const Color& a, const Color& b) {
  auto near = [](float x, float y) { return x - y < 0.02f && y - x < 0.02f; };
  return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

constexpr std::string_view kGoodPanel = "ui/good/panel", kEvilPanel = "ui/evil/panel";

bool IsArmyPanel(std::string_view sprite) { return sprite == kGoodPanel || sprite == kEvilPanel; }

// `backing` is the nearest picture drawn behind the objects below.
void Apply(GameObject& o, bool evil, const UiImage* backing) {
  if (auto* img = o.GetComponent<UiImage>()) {
    std::string& s = img->sprite;
    const std::string_view from = evil ? kGood : kEvil, to = evil ? kEvil : kGood;
    // Only the pictures both armies have (the Good experience bar has no Evil twin).
    // The two prefixes are as long, so the picture's name changes in place.
    static_assert(kGood.size() == kEvil.size());
    if (s.compare(0, from.size(), from) == 0 && s.compare(from.size(), std::string::npos, "xp_bar_fill") != 0)
      s.replace(0, to.size(), to);
    if (img->enabled()) backing = img;
  }
  if (auto* text = o.GetComponent<UiText>(); text && backing && IsArmyPanel(backing->sprite)) {
    const Color& other = evil ? army_look::kGoodInk : army_look::kEvilInk;
    if (SameColor(text->color, other)) {
      const float a = text->color.a;
      text->color = evil ? army_look::kEvilInk : army_look::kGoodInk;
      text->color.a = a;
    }
  }
  for (GameObject* child : o.children()) Apply(*child, evil, backing);
}

}  // namespace

void ApplyArmyLook(GameObject& root, bool evil) { Apply(root, evil, nullptr); }

}  // namespace hs
