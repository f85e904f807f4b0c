// An image widget: a picture from data/art or a plain colour filling its rectangle,
// tinted by `color`; panels and buttons can have rounded corners or a nine-slice frame.
#pragma once
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace hs {

class UiImage : public Cloneable<UiImage> {
 public:
  enum class Look {
    Plain,    // the picture (or colour) stretched over the rectangle
    Rounded,  // a colour rectangle with round corners of `cornerRadius` (tinted picture ignored)
    Sliced,   // nine-slice: borders keep `sliceBorder` size, the middle stretches
  };
  std::string sprite;           // picture under data/art; empty = plain colour
  Color color = Color::White();
  Look look = Look::Plain;
  float cornerRadius = 16;      // canvas units (Rounded)
  float sliceBorder = 24;       // canvas units each border is drawn at (Sliced)
  float sliceFraction = 0.25f;  // share of the picture's width / height each border takes (Sliced)
  bool preserveAspect = false;  // fit the picture inside the rectangle keeping its shape (Plain)
};

}  // namespace hs
