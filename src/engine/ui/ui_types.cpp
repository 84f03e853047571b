/*
 * Fills the global type registry with the UI and touch component types, giving each a name and,
 * for some, the fields and operations that can be reached by that name. The work sits in one
 * function and runs on its first call only. The names are plain strings tied to member pointers,
 * so renaming a C++ member leaves the registered name as it was.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/types.h"
#include "engine/input/touch_button.h"
#include "engine/input/touch_target.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/panel_motion.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"

namespace eng {

void registerUiTypes()
{
    // The initialiser of a function-local static runs once, even when several threads make the
    // first call together, so later calls skip the registration. The value itself carries nothing;
    // the cast to void below keeps compilers from warning about it.
    static const bool registered = [] {
        auto& types = TypeRegistry::global();
        types.add<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder);
        types.add<RectTransform>("RectTransform");
        types.add<Image>("Image").field("raycastTarget", &Image::raycastTarget);
        types.add<RawImage>("RawImage").field("raycastTarget", &RawImage::raycastTarget);
        types.add<Text>("Text").field("text", &Text::text).field("fontSize", &Text::fontSize);
        types.add<Outline>("Outline");
        // op takes a member function and field a data member.
        types.add<Button>("Button").op("click", &Button::click).field("interactable", &Button::interactable);
        types.add<Slider>("Slider")
            .op("setValue", &Slider::setValue)
            .field("minValue", &Slider::minValue)
            .field("maxValue", &Slider::maxValue)
            .field("interactable", &Slider::interactable);
        types.add<ScrollRect>("ScrollRect")
            .op("setHorizontalNormalizedPosition", &ScrollRect::setHorizontalNormalizedPosition)
            .op("setVerticalNormalizedPosition", &ScrollRect::setVerticalNormalizedPosition);
        types.add<VerticalLayoutGroup>("VerticalLayoutGroup").field("spacing", &VerticalLayoutGroup::spacing);
        types.add<ContentSizeFitter>("ContentSizeFitter");
        types.add<EventSystem>("EventSystem");
        types.add<RectMask>("RectMask");
        types.add<PanelMotion>("PanelMotion");
        types.add<TouchArea>("TouchArea");
        types.add<TouchButton>("TouchButton");
        return true;
    }();
    (void)registered;
}

} // namespace eng
