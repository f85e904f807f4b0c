/*
 * Walks a scene's widgets in drawing order and turns each enabled image, text and input field into
 * painter calls. Placements give a rectangle in the widget's own units, y up, and a matrix to
 * screen pixels, y down. Texts are rasterised at the canvas scale, fetched from the text cache and
 * drawn as one quad. When the engine asks for larger text, a size that fits the box is measured
 * and remembered per widget. The text cache's frame ends after the walk, so whatever was drawn
 * counts as used in that frame.
 */
#include "platform/ui/ui_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace hs {

namespace {

// Lengths of the transformed unit axes: they stay the same when a widget is turned, and positive
// although the y axis is flipped on the way to the screen.
float ScaleX(const Affine2& m) { return std::hypot(m.a, m.b); }
float ScaleY(const Affine2& m) { return std::hypot(m.c, m.d); }

// Where a text image goes in its widget's space, snapped to whole pixels when the widget
// is upright and not scaled beyond its canvas.
RectF PlaceTextImage(const TextImage& img, const RectF& rect, TextAlignX ax, TextAlignY ay, const WidgetPlacement& at) {
  const float s = at.canvasScale;
  // Image sizes are in pixels, the rectangle in canvas units, so everything is divided by the
  // scale first.
  const float bw = img.blockWidth / s, bh = img.blockHeight / s, m = img.margin / s;
  const float fx = ax == TextAlignX::Left ? 0.0f : ax == TextAlignX::Center ? 0.5f : 1.0f;
  const float left = rect.x + (rect.w - bw) * fx;
  // The top edge of the text block, y up. For a box from 0 to 100 and a block 40 high, Top gives
  // 100, Middle 70 and Bottom 40.
  float top = rect.yMax();
  if (ay == TextAlignY::Middle) top = rect.y + (rect.h + bh) * 0.5f;
  if (ay == TextAlignY::Bottom) top = rect.y + bh;
  // The block is aligned, not the texture: the margin reaches outside it, so adding an outline or
  // shadow does not move the letters.
  RectF r{left - m, top + m - static_cast<float>(img.height) / s, static_cast<float>(img.width) / s,
          static_cast<float>(img.height) / s};
  const Affine2& t = at.toScreen;
  // Only here does one texture pixel cover one screen pixel, so only here does rounding keep the
  // letters sharp.
  if (std::fabs(t.b) < 1e-4f && std::fabs(t.c) < 1e-4f && std::fabs(std::fabs(t.a) - s) < 1e-3f) {
    const Vec2 p = t.Apply({r.x, r.yMax()});
    // The top left corner is rounded on screen and the difference taken back to widget units. With
    // a scale of 2, a corner at 10.6 moves to 11, which is 0.2 units. The negative t.d turns the y
    // correction the right way up.
    r.x += (std::round(p.x) - p.x) / t.a;
    r.y += (std::round(p.y) - p.y) / t.d;
  }
  return r;
}

}  // namespace

UiRenderer::UiRenderer(Painter& painter) : painter_(painter), texts_(painter.sdl(), FontLibrary::Shared()) {}

int UiRenderer::Draw(Scene& scene, int screenWidth, int screenHeight) {
  int drawn = 0;
  const double time = scene.engine().clock().Time();
  // A text scale below 1 counts as 1, so texts are never shrunk by it.
  textScale_ = std::max(1.0f, scene.engine().textScale);
  ForEachWidget(scene, screenWidth, screenHeight, [&](GameObject& obj, const WidgetPlacement& at) {
    bool any = false;
    for (const auto& c : obj.components()) {
      if (!c->enabled()) continue;
      if (const auto* img = dynamic_cast<const UiImage*>(c.get())) {
        Color tint = Color::White();
        // An enabled button tints the images on its own object, not those on its children.
        if (const auto* b = obj.GetComponent<UiButton>(); b && b->enabled()) tint = b->CurrentTint();
        DrawImage(*img, at, tint);
        any = true;
      } else if (const auto* txt = dynamic_cast<const UiText*>(c.get())) {
        DrawText(*txt, at);
        any = true;
      } else if (const auto* field = dynamic_cast<const UiInputField*>(c.get())) {
        DrawInputField(*field, at, time);
        any = true;
      }
    }
    // An object counts once however many parts it has, even if a part turned out to have nothing
    // to draw.
    if (any) ++drawn;
    return true;
  });
  texts_.EndFrame();
  // Fits of texts no longer drawn (hidden, destroyed) go after a few seconds of frames.
  if (++frame_ % 60 == 0) std::erase_if(fits_, [&](const auto& e) { return frame_ - e.second.lastUsed > 180; });
  return drawn;
}

void UiRenderer::DrawImage(const UiImage& image, const WidgetPlacement& at, Color tint) {
  const Color c = Multiply(image.color, tint);
  // Also keeps zero sizes away from the aspect division below.
  if (c.a <= 0 || at.rect.w <= 0 || at.rect.h <= 0) return;
  const float sx = ScaleX(at.toScreen), sy = ScaleY(at.toScreen);
  TextureCache& tex = painter_.textures();
  // A rounded image ignores its sprite; a sliced one without a sprite becomes a plain rectangle
  // with square corners.
  if (image.look == UiImage::Look::Rounded || (image.look == UiImage::Look::Sliced && image.sprite.empty())) {
    painter_.RoundedRect(at.toScreen, at.rect, image.look == UiImage::Look::Rounded ? image.cornerRadius : 0, c);
    return;
  }
  if (image.sprite.empty()) {
    painter_.Quad(nullptr, at.toScreen, at.rect, c);
    return;
  }
  if (image.look == UiImage::Look::Sliced) {
    const float f = std::clamp(image.sliceFraction, 0.01f, 0.5f);
    // Asks for a texture whose corner has as many pixels as the corner on screen. A border of 20
    // at scale 2 with a fraction of 0.25 needs 40 / 0.25 = 160 pixels. The clamp prevents division
    // by zero and keeps opposite borders from overlapping in the texture.
    const int px = static_cast<int>(std::ceil(image.sliceBorder * std::max(sx, sy) / f));
    const Picture& pic = tex.Get(image.sprite, px);
    const float border[4] = {image.sliceBorder, image.sliceBorder, image.sliceBorder, image.sliceBorder};
    const float uv[4] = {f, f, f, f};
    painter_.NineSlice(pic, at.toScreen, at.rect, border, uv, c);
    return;
  }
  RectF r = at.rect;
  if (image.preserveAspect) {
    const float aspect = tex.Aspect(image.sprite);
    // Shrinks the side that is too long and centres the result: a 200 by 100 box with aspect 1
    // becomes 100 wide, moved right by 50.
    if (r.w / r.h > aspect) {
      const float w = r.h * aspect;
      r.x += (r.w - w) * 0.5f;
      r.w = w;
    } else {
      const float h = r.w / aspect;
      r.y += (r.h - h) * 0.5f;
      r.h = h;
    }
  }
  const int px = static_cast<int>(std::ceil(std::max(r.w * sx, r.h * sy)));
  painter_.Sprite(image.sprite, px, at.toScreen, r, c);
}

void UiRenderer::DrawText(const UiText& text, const WidgetPlacement& at) {
  if (text.text.empty() || text.color.a <= 0) return;
  TextRequest req;
  req.text = text.text;
  req.rich = text.richText;
  req.fontSize = text.fontSize;
  req.color = text.color;
  req.scale = at.canvasScale;
  req.maxWidthPx = text.wrap ? std::floor(at.rect.w * at.canvasScale) : 0;
  req.wrap = text.wrap;
  req.lineSpacing = text.lineSpacing;
  req.alignX = text.alignX;
  if (text.outline) {
    req.outlinePx = std::max(1.0f, std::round(text.outlineWidth * at.canvasScale));
    req.outlineColor = text.outlineColor;
  }
  if (text.shadow) {
    // Offsets are y up in the widget but y down in the request: an offset of -2 at scale 2 becomes
    // 4 pixels downwards.
    req.shadowPx = {std::round(text.shadowOffset.x * at.canvasScale), std::round(-text.shadowOffset.y * at.canvasScale)};
    req.shadowColor = text.shadowColor;
  }
  // FittedSize leaves the last size it tried in the request, so its result must be stored back
  // before the text is fetched.
  if (textScale_ > 1) req.fontSize = FittedSize(text, req, at);
  const TextImage& img = texts_.Get(req);
  if (!img.texture) return;
  const RectF r = PlaceTextImage(img, at.rect, text.alignX, text.alignY, at);
  const Picture pic{img.texture, img.width, img.height, false};
  // White, because the text's colours are already in the texture.
  painter_.Quad(&pic, at.toScreen, r, Color::White());
}

float UiRenderer::FittedSize(const UiText& text, TextRequest& req, const WidgetPlacement& at) {
  // Half a pixel of tolerance, so that rounding does not reject a text that just fits.
  const float boxW = at.rect.w * at.canvasScale + 0.5f, boxH = at.rect.h * at.canvasScale + 0.5f;
  Fit& fit = fits_[&text];
  fit.lastUsed = frame_;
  // A new entry has a textScale of 0, which cannot equal the current one, so it is measured the
  // first time.
  if (fit.text == text.text && fit.rich == req.rich && fit.wrap == req.wrap && fit.fontSize == text.fontSize &&
      fit.scale == req.scale && fit.lineSpacing == req.lineSpacing && fit.maxWidthPx == req.maxWidthPx &&
      fit.boxW == boxW && fit.boxH == boxH && fit.textScale == textScale_)
    return fit.chosen;
  // Larger text as far as the box allows: the enlarged size, half way, else as authored.
  float chosen = text.fontSize;
  // At scale 1.5 a size of 28 is tried as 42, then 35, and otherwise stays 28. Each try may
  // rasterise a texture, which is why the outcome is kept.
  for (const float k : {textScale_, 0.5f * (textScale_ + 1)}) {
    req.fontSize = text.fontSize * k;
    const TextImage& larger = texts_.Get(req);
    // A wrapping text is held to the width by its layout, so only its height can fail.
    if (larger.blockHeight <= boxH && (text.wrap || larger.blockWidth <= boxW)) {
      chosen = req.fontSize;
      break;
    }
  }
  // Filled by position: the values must follow the order of Fit's members, many of which are
  // floats that could be swapped unnoticed.
  fit = Fit{text.text, req.rich, req.wrap, text.fontSize, req.scale, req.lineSpacing, req.maxWidthPx,
            boxW, boxH, textScale_, chosen, frame_};
  return chosen;
}

void UiRenderer::DrawInputField(const UiInputField& field, const WidgetPlacement& at, double time) {
  const bool empty = field.text.empty();
  const RectF inner{at.rect.x + field.padding, at.rect.y, std::max(0.0f, at.rect.w - 2 * field.padding), at.rect.h};
  TextRequest req;
  req.text = empty ? std::string_view(field.placeholder) : std::string_view(field.text);
  req.rich = false;
  req.fontSize = field.fontSize;
  req.color = empty ? field.placeholderColor : field.textColor;
  req.scale = at.canvasScale;
  req.wrap = false;
  const TextImage& img = texts_.Get(req);
  const float s = at.canvasScale;
  // A placeholder counts as no width, so the caret stands at the start and nothing is shifted.
  const float textWidth = (empty ? 0.0f : img.blockWidth) / s;
  // Keep the end of a long text in view.
  const float shift = std::max(0.0f, textWidth - inner.w);
  const RectF bounds = at.ScreenBounds();
  // The shifted text runs out of the field on the left, so drawing is limited to the field's
  // upright bounds on screen.
  const SDL_Rect clip{static_cast<int>(std::floor(bounds.x)), static_cast<int>(std::floor(bounds.y)),
                      static_cast<int>(std::ceil(bounds.w)), static_cast<int>(std::ceil(bounds.h))};
  painter_.SetClip(&clip);
  if (img.texture) {
    RectF r = PlaceTextImage(img, inner, TextAlignX::Left, TextAlignY::Middle, at);
    r.x -= shift;
    const Picture pic{img.texture, img.width, img.height, false};
    painter_.Quad(&pic, at.toScreen, r, Color::White());
  }
  // The caret blinks, shown for the first half of each second.
  if (field.IsFocused() && std::fmod(time, 1.0) < 0.5) {
    const float h = field.fontSize * 1.1f;
    // At least 2 units and at least 2 pixels wide: at scale 0.5 it takes 4 units to fill 2 pixels.
    const RectF caret{inner.x + textWidth - shift + 1, inner.Center().y - h * 0.5f, std::max(2.0f, 2.0f / s), h};
    painter_.Quad(nullptr, at.toScreen, caret, field.textColor);
  }
  // The clip belongs to the shared painter and would otherwise cut off the widgets drawn next.
  painter_.SetClip(nullptr);
}

}  // namespace hs
