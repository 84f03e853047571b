#pragma once

#include "engine/core/engine.h"
#include "engine/render/sprite.h"

namespace game {

// On a gallery thumbnail (the object named after its photo's file): a tap brings the photo back into
// the photo dialogue and makes its file the one sharing sends.
class ChangeFrame : public eng::Component {
public:
    eng::SpriteRef image; // the thumbnail's photo, taken from its raw image on the first frame

    void ChangePhoto();

protected:
    void onStart() override;
};

} // namespace game
