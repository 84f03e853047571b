/*
 * Lays out a strip by walking a running x over the children, then sizes the strip from where it
 * ended.
 */
#include "content/row_layout.h"

#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace content {

void RowLayout::onLateUpdate()
{
    float x = padding;
    for (const auto& child : gameObject().children()) {
        auto* rect = child->get<eng::RectTransform>();
        if (rect == nullptr || !child->activeSelf()) {
            continue;
        }
        rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
        rect->pivot = {0.0f, 0.5f};
        rect->anchoredPosition = {x, 0.0f};
        x += rect->sizeDelta.x + spacing;
    }
    auto& own = eng::rectOf(gameObject());
    // The loop leaves one spacing too many. Padding 20, spacing 10 and two 100-wide children end
    // at x = 240, giving 240 - 10 + 20 = 250.
    own.sizeDelta.x = std::max(minimumWidth, x - spacing + padding);
}

} // namespace content
