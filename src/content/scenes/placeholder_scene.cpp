#include "content/game_content.h"
#include "content/scenes/scene_builders.h"
#include "content/ui_builders.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/game_manager.h"
#include "game/app/splash.h"
#include "game/character/place_character.h"

namespace content {

namespace {
const char* const displayNames[sceneCount] = {"Splash", "Main Menu", "Level Map", "Spa",
                                              "Makeup", "Hair Salon", "Boutique", "Restaurant",
                                              "Photo Shoot", "Gym", "Theatre"};
}

void buildPlaceholderScene(eng::Engine& engine, int index)
{
    buildMainCamera(engine);
    buildBackground(engine, index);
    engine.create("EventSystem").add<eng::EventSystem>();

    auto& anchor = engine.create("CharacterAnchor");
    anchor.setLocalPosition({0.0f, -4.3f, 0.0f});
    anchor.setLocalScale({0.72f, 0.72f, 1.0f});
    anchor.add<game::PlaceCharacter>();

    auto& canvas = ui::canvas(engine, "Canvas");
    // A small card at the top, so the girl (shown from the makeup scene on) stays in view below it.
    ui::Panel card = ui::card(engine, canvas, "Placeholder", displayNames[index], {0.5f, 1.0f}, {0.0f, -280.0f},
                              {820.0f, 440.0f});
    ui::text(engine, *card.box, "Message", "This scene is still being decorated.\nCome back soon to play it!",
             {0.5f, 0.5f}, {0.0f, -25.0f}, {720.0f, 160.0f}, 40.0f, eng::TextAlign::MiddleCenter, ui::softInk);

    // The way back: to the map, without progress, since the scene was not played. In the corner, clear
    // of the girl's feet.
    auto& back = ui::button(engine, canvas, "BackButton", "ui/button/wide", {0.0f, 0.0f}, {250.0f, 120.0f},
                            {420.0f, 140.0f}, "Back to map", 48.0f);
    if (eng::GameObject* manager = engine.find("GameManager")) {
        back.bind(*manager, "LoadScene", {eng::Value(0), eng::Value(0.5f)});
    }

    // The scene settles behind the loading overlay, which lifts itself after a moment.
    auto& crossPromotion = engine.create("CrossPromotion");
    auto& overlay = buildLoadingOverlay(engine);
    overlay.add<game::Loading_Deactivate>().CrossPromotion = &crossPromotion;
}

} // namespace content
