// Draws the widget trees of a scene (images, texts, input fields) with a Painter, in
// the order of ForEachWidget: canvases by sortOrder, later siblings on top.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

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
  // The size a text is drawn at under a larger text scale: measured once, then kept until
  // the text, its box or the scale changes.
  float FittedSize(const UiText& text, TextRequest& req, const WidgetPlacement& at);
  void DrawInputField(const UiInputField& field, const WidgetPlacement& at, double time);

  Painter& painter_;
  TextRenderer texts_;
  float textScale_ = 1;  // Engine::textScale of the scene being drawn

  // What a fitted size was measured for, and the size.
  struct Fit {
    std::string text;
    bool rich = true, wrap = true;
    float fontSize = 0, scale = 0, lineSpacing = 0, maxWidthPx = 0, boxW = 0, boxH = 0, textScale = 0;
    float chosen = 0;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<const UiText*, Fit> fits_;  // by text widget; stale ones age out
  uint64_t frame_ = 0;
};

}  // namespace hs
