/*
 * Turns particle hits into sprite alpha and slider progress. The target's tag picks the handler;
 * the soap and towel handlers add a fixed step per report to the spa's one slider, and at their
 * end set it back to zero and enable the scene's button. Soap is finished by the sprite's own
 * alpha, the towel by the slider's value.
 */
#include "game/scenes/particle_collision.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "game/scenes/drag.h"
#include "game/scenes/spa.h"

namespace game {

namespace {
// A layer at full alpha takes about a hundred reports to wash off; from an empty slider the towel
// needs about 25.
constexpr float washPerReport = 0.01f;
constexpr float dryPerReport = 0.04f;
// Repeated float steps do not add up exactly, so both ends are tested with a margin instead of
// against 0 and 1.
constexpr float washedOff = 0.01f;
constexpr float dried = 0.99f;

eng::SpriteRenderer& spriteOf(eng::GameObject& target)
{
    auto* sprite = target.get<eng::SpriteRenderer>();
    if (sprite == nullptr) {
        throw eng::Failure(target.path() + " has no sprite to fade");
    }
    return *sprite;
}

eng::Slider& spaSlider(spa& scene)
{
    return scene.slider.require();
}
} // namespace

void particleCollision::onParticleCollision(eng::GameObject& target)
{
    const std::string& tag = target.tag();
    if (tag == "Sauce") {
        SauceProgress(target);
    }
    if (tag == "Soap") {
        SoapProgress(target);
    }
    if (tag == "towel") {
        TowelProgress(target);
    }
}

void particleCollision::ChangeAlpha(eng::GameObject& target, float delta)
{
    auto& sprite = spriteOf(target);
    sprite.color = eng::Color{1.0f, 1.0f, 1.0f, sprite.color.a + delta};
}

void particleCollision::Disable()
{
    if (eng::GameObject* holder = gameObject().parent()) {
        holder->setActive(false);
    }
}

void particleCollision::SoapProgress(eng::GameObject& target)
{
    engine().log().debug("Soaping");
    ChangeAlpha(target, -washPerReport);
    spa* scene = spa::instance(engine());
    // The layer has already faded by this point; only the slider and the finish need the spa
    // scene.
    if (scene == nullptr) {
        return;
    }
    eng::Slider& slider = spaSlider(*scene);
    slider.setValue(slider.value() + washPerReport);
    if (spriteOf(target).color.a < washedOff) {
        slider.setValue(0.0f);
        engine().log().debug("Disabled");
        Disable();
        scene->EnableButton();
        scene->PlaySpaParticle();
    }
}

void particleCollision::TowelProgress(eng::GameObject& target)
{
    // The target is the towel itself, so its own Drag tells whether it is being moved; reports on
    // a resting towel add nothing.
    auto* towel = target.get<Drag>();
    if (towel == nullptr || !towel->Draging) {
        return;
    }
    spa* scene = spa::instance(engine());
    if (scene == nullptr) {
        return;
    }
    scene->PlayTownl();
    eng::Slider& slider = spaSlider(*scene);
    slider.setValue(slider.value() + dryPerReport);
    if (slider.value() >= dried) {
        slider.setValue(0.0f);
        slider.gameObject().setActive(false);
        target.setActive(false);
        scene->EnableButton();
        scene->PlaySpaParticle();
    }
}

} // namespace game
