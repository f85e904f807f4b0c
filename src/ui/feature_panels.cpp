#include "ui/feature_panels.h"

#include "ui/ui_builder.h"

namespace hs {

void AttachFeaturePanels(Scene&, Game&, ui_look::Builder&, CoreUI&) {}

}  // namespace hs
