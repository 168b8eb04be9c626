// The shared size of a row's labels: the smallest fitted size among the shown ones.
#include "platform/ui/TextSizeGroup.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

// Finds the smallest fitted size among the shown, placed labels, each laid out in its own box,
// then sets it as the ceiling of all labels, skipped ones included.
void TextSizeGroup::Apply(float scale) {
  float shared = 0;
  for (TextLabel* label : labels) {
    if (!label || !label->isActiveAndEnabled() || label->text.empty()) continue;
    const RectTransform* rt = RectTransform::Of(label->gameObject());
    if (!rt || !rt->placed()) continue;
    label->UpdateLayout(rt->rect().width, rt->rect().height, scale);
    const float size = label->fittedFontSize();
    // Zero means none counted yet: sizes 30, 24 and 28 give 24, and no size at all leaves 0, which
    // lifts the ceiling.
    shared = shared > 0 ? std::min(shared, size) : size;
  }
  for (TextLabel* label : labels)
    if (label) label->maxShownSize = shared;
}

void TextSizeGroup::RemapReferences(const CloneMap& map) {
  for (TextLabel*& label : labels) label = map.Map(label);
}
