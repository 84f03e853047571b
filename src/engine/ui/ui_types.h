#pragma once

namespace eng {

// Registers the UI and touch component types by name (for dumps, `invoke` and content data):
// Canvas, RectTransform, Image, RawImage, Text, Outline, Button, Slider, ScrollRect,
// VerticalLayoutGroup, ContentSizeFitter, EventSystem, RectMask, TouchArea, TouchButton.
// UiSystem and ObjectTouches call it; calling it again changes nothing.
void registerUiTypes();

} // namespace eng
