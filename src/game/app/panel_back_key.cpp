/*
 * Hides at most one open panel per back key event, walking the list from its end and passing over
 * empty handles.
 */
#include "game/app/panel_back_key.h"

#include "engine/input/input.h"

namespace game {

void PanelBackKey::onUpdate()
{
    if (!eng::Input::of(engine()).backKeyUp()) {
        return;
    }
    for (auto panel = Panels.rbegin(); panel != Panels.rend(); ++panel) {
        if (*panel && (*panel)->activeInHierarchy()) {
            (*panel)->setActive(false);
            return;
        }
    }
}

} // namespace game
