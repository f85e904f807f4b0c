// Null-safe setters the screens use on widgets that a layout may leave out.
#pragma once
#include <string>

#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace hs::widget_set {

inline void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
inline void Write(UiText* t, const std::string& s) {
  if (t) t->text = s;
}

}  // namespace hs::widget_set
