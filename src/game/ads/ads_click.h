#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

#include <string>

namespace game {

class PlaySound;

// A tap target in the world: when exactly one finger has just touched down on this object's 2D box
// collider, it sends the message SendMessageToTraget to TragetObject, then plays clip through Sound.
class AdsClick : public eng::Component {
public:
    eng::Handle<eng::GameObject> TragetObject;
    std::string SendMessageToTraget;
    eng::Handle<PlaySound> Sound;
    eng::AudioClipRef clip;

protected:
    void onUpdate() override;
};

} // namespace game
