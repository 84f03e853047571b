#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace game {

// The restaurant: the player picks a food type, stacks falling slices on its plate, may pour the two
// sauces one at a time, adds side items and closes the dish; then the plate goes to the table, where
// every tap on a side item or on the dish starts an eating animation. When the last item is eaten the
// scene celebrates and returns to the level map, raising the unlock counter.
//
// Every slice and sauce layer is a child of SpawnPoint. Sauce layers are told apart from slices by
// their layer: 16 while the stream paints them, 11 once complete.
class RestaurantScene : public eng::Component {
public:
    static inline eng::Handle<RestaurantScene> instance;

    static constexpr int sauceLayerPainting = 16;
    static constexpr int sauceLayerDone = 11;

    // Ingredient ids as the counter's buttons pass them: the two closing slices (0 bread, 1 bun), then
    // the ingredients; tick k belongs to ingredient k + firstIngredient.
    static constexpr int closingSliceCount = 2;
    static constexpr int firstIngredient = closingSliceCount;
    // AllAddon: the two sauce bottle buttons first, then the side-item buttons.
    static constexpr int sauceCount = 2;
    // Eating requests: the side items are Addon 0..3 (juice, donut, two cones), then the dish.
    static constexpr int sideItemCount = 4;
    static constexpr int dishItem = sideItemCount;

    // Scene data.
    eng::Handle<eng::GameObject> Parent;
    std::vector<eng::Handle<eng::Button>> Breads;
    std::vector<eng::Handle<eng::GameObject>> FoodType;
    std::vector<eng::Handle<eng::GameObject>> plates;
    eng::Handle<eng::GameObject> ResturantScene2;
    eng::Handle<eng::GameObject> SpawnPoint;
    eng::Template Slice;
    std::vector<eng::Handle<eng::GameObject>> ExtraItems;
    eng::Handle<eng::GameObject> Table;
    eng::Handle<eng::GameObject> Back;
    std::vector<eng::Handle<eng::GameObject>> ItemButtons;
    std::vector<eng::SpriteRef> Sauce;
    eng::AudioClipRef EatEffect;
    std::vector<eng::Handle<eng::GameObject>> Addon;
    std::vector<eng::Handle<eng::GameObject>> AllAddon;
    std::vector<eng::AudioClipRef> EffectClips;
    eng::Handle<eng::GameObject> PlayParticle;
    eng::Handle<eng::Button> BackHome;
    eng::Handle<eng::AudioSource> Fx;
    eng::AudioClipRef SauceClip;
    eng::Handle<eng::ParticleSystem> ParticleSystem;
    eng::Handle<eng::ParticleSystem> EatPopParticle;
    std::vector<eng::Handle<eng::GameObject>> Ticks;
    std::vector<eng::Handle<eng::GameObject>> Ticks2;
    eng::Handle<eng::GameObject> EatMask;
    eng::Handle<eng::GameObject> Hand;
    eng::Handle<eng::Slider> Slider;
    eng::AudioClipRef PlayPanelEffect;
    eng::Handle<eng::GameObject> Fireparticles;

    // State.
    std::vector<int> tickIds;
    eng::Handle<eng::GameObject> cacheAddon;
    int cacheId = 0;
    int level = 0;
    int SortingId = 1;
    int Maskid = 0;
    int cacheSauce = 0;
    bool isEating = false;
    int counter = 1;

    // Building at the counter.
    void EnableFoodType(int id);
    void PutSlice(int id);
    void SaucesAddon(int id);
    void CreateSlice(int id);
    void FinalSlice(eng::GameObject* button);
    void SelectAddon(int id);
    void SelectAdd(int id);
    void DeleteSlice();
    eng::Sequence disableSlice();
    // A sauce layer still being painted (one that completed is on layer 11 and takes no more).
    static bool takesSauce(const eng::GameObject& target) { return target.layer() != sauceLayerDone; }
    // The rest of one report of a sauce stream on a sauce layer whose alpha the stream just raised:
    // progress, sound, and on the layer's completion the next step. True when it completed (the
    // stream then ends its emitter).
    bool SauceProgress(eng::GameObject& target);

    // Eating at the table.
    void BackToResturant();
    void Eat(int id);
    eng::Sequence eatItem(int id);

    void PlaySauceSound();
    void PlayHurrayparticle();
    glm::vec3 HitPosition(const eng::Collision& collision) const;

    // Plays one clip picked at random from EffectClips on Fx.
    void playEffectClip();

    // True from the moment the scene starts its way back to the map (the finale or the back button).
    bool leaving() const { return leaving_; }

protected:
    void onCreate() override;

private:
    void enableSauceButton(int index, bool enabled);
    eng::GameObject* lastSlice() const;
    // The tick marks of a food type's ingredient buttons; null for an id that is not a food type.
    const std::vector<eng::Handle<eng::GameObject>>* ticksOf(int foodType) const;
    // Run at the end of every eating sequence: the finale once the last item is eaten.
    void finishTest();
    eng::Sequence finale();

    bool leaving_ = false;
};

} // namespace game
