// Draws the widget trees of a scene (images, texts, input fields) with a Painter, in
// the order of ForEachWidget: canvases by sortOrder, later siblings on top.
#pragma once
#include <memory>

#include "platform/render/painter.h"
#include "platform/ui/text_render.h"

namespace hs {

class Scene;
class GameObject;
class UiImage;
class UiText;
class UiInputField;
struct WidgetPlacement;

class UiRenderer {
 public:
  // `painter` must outlive this; texts use the process's shared font library.
  explicit UiRenderer(Painter& painter);
  // Returns the number of widget objects drawn.
  int Draw(Scene& scene, int screenWidth, int screenHeight);
  TextRenderer& texts() { return texts_; }

 private:
  void DrawImage(const UiImage& image, const WidgetPlacement& at, Color tint);
  void DrawText(const UiText& text, const WidgetPlacement& at);
  void DrawInputField(const UiInputField& field, const WidgetPlacement& at, double time);

  Painter& painter_;
  TextRenderer texts_;
  float textScale_ = 1;  // Engine::textScale of the scene being drawn
};

}  // namespace hs
