#pragma once

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"

#include <vector>

namespace game {

class DialogSavePictureManager;

// The photo shoot's controller: places the girl before the chosen backdrop, takes photos with a
// flash, plays the little celebrations and takes the player home to the main menu.
class PhotoShoot : public eng::Component {
public:
    static inline eng::Handle<PhotoShoot> instance;

    eng::Handle<eng::GameObject> Parent;         // where the girl stands: scale and position are copied
    std::vector<eng::SpriteRef> Photos;          // the backdrops
    eng::Handle<eng::SpriteRenderer> BackGround; // shows the chosen backdrop
    eng::Handle<eng::GameObject> PlayParticle;   // parent of celebration particle systems
    eng::Handle<eng::GameObject> SnapCamera;     // the camera flash, shown for the captured frame
    eng::Handle<eng::ParticleSystem> HitEffectparticle;
    eng::Handle<DialogSavePictureManager> manager;
    eng::Handle<eng::RawImage> PhotoFrame; // the photo dialogue's large picture

    void ChangeBackGround(int id);
    void EnableFlash();
    eng::Sequence flash();
    void PlayHurrayparticle();
    void HitEffect(eng::GameObject* t);
    void GoHome();

protected:
    void onCreate() override;
    void onStart() override;
};

// The camera's frame (on SnapCamera): while it shows, the studio's controls are out of the picture,
// so a photo holds the girl on her backdrop and nothing to tap. It switches the `Interface` canvases
// off when it is shown and on again, those it switched off, when it goes.
class SnapShutter : public eng::Component {
public:
    std::vector<eng::Handle<eng::Canvas>> Interface;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::vector<eng::Handle<eng::Canvas>> hidden_;
};

} // namespace game
