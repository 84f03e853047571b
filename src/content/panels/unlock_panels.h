#pragma once

#include "engine/core/engine.h"

#include <string>

namespace eng {
class Button;
}
namespace game {
class Botique;
class StaticRef;
} // namespace game

namespace content {

// A dialog over a dimmed screen: a picture, a title, a message and one or two buttons. Built hidden.
struct VideoDialog {
    eng::GameObject* root = nullptr;
    eng::Button* yes = nullptr;
    eng::Button* no = nullptr;
};
VideoDialog videoDialog(eng::Engine& engine, eng::GameObject& canvas, const std::string& name,
                        const std::string& picture, const std::string& title, const std::string& message,
                        const std::string& yes, const std::string& no = "");

// The rewarded-video panels of a scene on their own canvas above its UI, held by a StaticRef on
// "VideoPanels": the confirmation, no video and no internet, and on the level map also the map's own
// confirmation.
game::StaticRef& buildVideoPanels(eng::Engine& engine, bool levelMap);
// The boutique's own three panels, set on its controller.
void buildBoutiquePanels(eng::Engine& engine, game::Botique& boutique);

// Locks `button` behind a rewarded video: a child "VideoLock" covering it, with a padlock and a video
// badge, whose tap asks to watch. The button's name is the settings key, so it must be unique. An
// item is veiled under a padlock in its middle; a round button keeps its face, with the padlock at
// its lower right.
enum class LockVariant { Scene, Boutique };
enum class LockLook { VeiledItem, CornerBadge };
eng::GameObject& addVideoLock(eng::Engine& engine, eng::Button& button, LockVariant variant,
                              LockLook look = LockLook::VeiledItem);

} // namespace content
