#include "content/panels/ad_placements.h"

#include "content/panels/unlock_panels.h"
#include "content/ui_builders.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ad_caller.h"
#include "game/ads/ad_caller_selection.h"

namespace content {

void addMainMenuAds(eng::Engine& engine)
{
    engine.create("MenuAds").add<game::AdCaller>().preference = game::Adspref::none;
}

void addLevelMapAds(eng::Engine& engine, eng::GameObject& canvas, eng::GameObject& levelSelection)
{
    engine.create("MapAds").add<game::AdCaller_Selection>().preference = game::Adspref2::ShowAds;
    buildVideoPanels(engine, true);

    // Its name is the settings key of its lock. It stays in the top right corner while the map
    // scrolls under it: the map's buttons and their names all lie left of x = 895.
    auto& vip = ui::button(engine, canvas, "VipDressRoom", "ui/button/round", {1.0f, 1.0f},
                           {-105.0f, -125.0f}, {160.0f, 160.0f});
    ui::image(engine, vip.gameObject(), "Icon", "boutique/tab/dress", {0.5f, 0.5f}, {0.0f, 6.0f},
              {92.0f, 92.0f})
        .raycastTarget = false;
    auto& label = ui::text(engine, vip.gameObject(), "Name", "VIP\nDresses", {0.5f, 0.0f}, {0.0f, -45.0f},
                           {180.0f, 90.0f}, 34.0f, eng::TextAlign::MiddleCenter, ui::ink);
    label.bold = true;
    vip.bind(levelSelection, "Play", {eng::Value(6)});
    addVideoLock(engine, vip, LockVariant::Scene, LockLook::CornerBadge);
}

void addSalonAds(eng::Engine& engine, eng::GameObject* appearsWith)
{
    engine.create("SceneAds", appearsWith).add<game::AdCaller>().preference = game::Adspref::ShowAds;
}

} // namespace content
