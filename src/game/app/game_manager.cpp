/*
 * Keeps one manager and its character alive across scene loads and drives the moves between
 * scenes. The first instance restores the saved look and subscribes to scene loads. LoadScene and
 * SceneLoadBind each begin a held load, wait, then release it, and OnSceneLoaded tidies up after
 * the switch. The character has to be back under the manager before a load, because OnSceneLoaded
 * takes it from child 0.
 */
#include "game/app/game_manager.h"

#include "game/app/random_pick.h"
#include "game/app/splash.h"
#include "game/character/character_controller.h"
#include "game/character/look_record.h"
#include "platform/device.h"

namespace game {

void GameManager::onCreate()
{
    // A later manager destroys its own object and returns before it subscribes or restores
    // anything, so the published one keeps its state.
    if (instance) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    Sequence = {3, 4, 5, 6, 7, 8, 9, 10};
    platform::Device::of(engine()).setSleepTimeout(platform::Device::neverSleep);
    SetHairs();
    engine().scenes().onSceneLoaded(*this, [this] { OnSceneLoaded(); });
    engine().markPersistent(gameObject());
}

void GameManager::OnSceneLoaded()
{
    operation.reset();
    if (LevelCompleted) {
        LevelCompleted->gameObject().setActive(false);
    }
    if (LeaveCover::instance) {
        LeaveCover::instance->Hide();
    }
    Controller = gameObject().child(0).get<CharacterController>();
    auto& character = Controller->gameObject();
    if (auto* animator = character.get<eng::Animator>()) {
        animator->Play("BotiqueAnimation");
    }
    // Level was set before the load began: 2 (the map) and 3 hide the character, 4 and above show
    // it.
    character.setActive(Level > 3);
}

void GameManager::keepCharacter()
{
    // Under the persistent manager the character is not unloaded with the scene it was standing
    // in.
    Controller->gameObject().setParent(&gameObject(), true);
}

void GameManager::LoadScene(int condition, float WaitTime)
{
    // A tap leaves the scene (back, next): answered at once with the loading picture.
    LeaveCover::Show();
    start(loadLevel(condition, WaitTime));
}

eng::Sequence GameManager::loadLevel(int condition, float WaitTime)
{
    Level = 2;
    keepCharacter();
    // Held from the tap on, so the map's art is prepared while the loading picture shows.
    operation = engine().scenes().loadAsync(2, true);
    co_await eng::wait(WaitTime);
    // Raised before the release, because the map's levelValidate reads the counter from the
    // settings when it starts.
    raiseUnlockCounter(condition);
    operation->release();
}

void GameManager::raiseUnlockCounter(int condition)
{
    // With condition 3, a counter of 2 becomes 3 and a replay then leaves it at 3. A wider gap
    // still moves one step: 4 with condition 6 gives 5.
    if (LevelSequence < condition) {
        ++LevelSequence;
        engine().settings().setInt(unlockCounterKey, LevelSequence);
    }
}

void GameManager::SceneLoadBind(int id)
{
    Level = id;
    keepCharacter();
    // For id 6 the limit is 4, so a counter of 3 becomes 4 and a 4 stays. Only memory changes
    // here; the map's next levelValidate replaces it with the stored value.
    if (LevelSequence < Level - 2) {
        ++LevelSequence;
    }
    auto pending = engine().scenes().loadAsync(id, true);
    start(releaseAfterBanner(pending));
}

// The load is taken by value, so the coroutine shares ownership of it through the wait, after
// SceneLoadBind has returned.
eng::Sequence GameManager::releaseAfterBanner(std::shared_ptr<eng::SceneLoad> pending)
{
    co_await eng::wait(3.0);
    if (LevelCompleted) {
        LevelCompleted->gameObject().setActive(false);
    }
    pending->release();
}

void GameManager::PlayHurray()
{
    LevelCOmplete->Play();
    playRandomClip(engine(), Source, LevelCOmpleteAudios);
    LevelCompleted->gameObject().setActive(true);
}

void GameManager::SetHairs()
{
    CharacterController& character = Controller.require();
    auto& engine = this->engine();
    auto& sets = character.Sets;
    // The order of Sets is fixed: 0 makeup, 1 hair, 2 boutique. LevelItems uses the same indexes
    // for its makeup and boutique groups.
    const ItemSets& makeup = *eng::at(sets, 0, "character item sets");
    const ItemSets& hair = *eng::at(sets, 1, "character item sets");
    const ItemSets& boutique = *eng::at(sets, 2, "character item sets");
    eng::GameObject& makeupGroup = *eng::at(character.LevelItems, 0, "character item groups");
    eng::GameObject& boutiqueGroup = *eng::at(character.LevelItems, 2, "character item groups");

    // Each choice is applied on its own, so one broken layer cannot keep the others from showing.
    auto restore = [&](std::string_view key, std::size_t count, const std::function<void(int)>& apply) {
        // Saved ids start at 1, so id 3 takes index 2 of its list. When storedItem returns no id,
        // the layer stays as it is.
        if (auto id = look::storedItem(engine, key, count)) {
            eng::guarded(engine.log(), "Saved look " + std::string(key), [&] { apply(*id); });
        }
    };
    auto showItem = [&](eng::GameObject& group, int child, const SpriteList& list, bool activate) {
        // The lambda outlives this call's parameters, so it keeps the addresses of the group and
        // list themselves.
        return [groupObject = &group, items = &list, child, activate](int id) {
            eng::GameObject& container = groupObject->child(child);
            look::applyItem(container, *items, id);
            if (activate) {
                container.setActive(true);
            }
        };
    };

    restore(look::blushid, makeup.Data1.size(), showItem(makeupGroup, 0, makeup.Data1, true));
    restore(look::lipsid, makeup.Data2.size(), showItem(makeupGroup, 1, makeup.Data2, true));
    restore(look::eyelash, makeup.Data3.size(), showItem(makeupGroup, 2, makeup.Data3, false));
    restore(look::eyebrow, makeup.Data4.size(), showItem(makeupGroup, 3, makeup.Data4, false));
    restore(look::eyelens, makeup.Data5.size(), showItem(makeupGroup, 4, makeup.Data5, false));
    // One id drives two layers, so the shorter list sets the range: 12 and 10 pictures give a
    // count of 10.
    restore(look::eyeshade, std::min(makeup.Data6.size(), makeup.Data7.size()), [&](int id) {
        look::applyItem(makeupGroup.child(5), makeup.Data6, id);
        look::applyItem(makeupGroup.child(6), makeup.Data7, id);
    });
    restore(look::dressid, boutique.Data1.size(), showItem(boutiqueGroup, 0, boutique.Data1, true));
    restore(look::neckid, boutique.Data2.size(), showItem(boutiqueGroup, 1, boutique.Data2, false));
    restore(look::legsid, character.ChangeLegColor.size(), [&](int id) {
        look::tintLegs(character, character.ChangeLegColor[static_cast<std::size_t>(id - 1)]);
    });
    restore(look::shoeid, std::min(boutique.sprite2.size(), boutique.LeftShoe.size()), [&](int id) {
        character.RightShoe->sprite = boutique.sprite2[static_cast<std::size_t>(id - 1)];
        character.LeftShoe->sprite = boutique.LeftShoe[static_cast<std::size_t>(id - 1)];
    });

    // The hair shows only its finished style: the last frame of the style's combing set.
    auto& controller = AnimationSetController.require();
    // A style needs an entry in all three lists; sizes of 8, 8 and 6 leave 6 usable styles.
    std::size_t styles = std::min({hair.Data1.size(), hair.Data2.size(), controller.AnimationSet.size()});
    auto hairId = look::storedItem(engine, look::hairid, styles);
    // Recorded outside the guarded block, so it holds the saved style even if drawing it fails.
    HairChosen = hairId.value_or(-1);
    if (hairId) {
        eng::guarded(engine.log(), "Saved look hairid", [&] {
            int id = *hairId;
            // ChangeSet counts from 0 while HairChosen counts from 1: saved style 4 gives 3 here.
            controller.ChangeSet = id - 1;
            eng::GameObject& rig = Hairs.require();
            // Children 0 and 1 receive their pictures but stay hidden. Child 2 is shown last, once
            // a finished frame has been found.
            rig.child(0).setActive(false);
            rig.child(1).setActive(false);
            rig.child(0).get<eng::SpriteRenderer>()->sprite = hair.Data1[static_cast<std::size_t>(id - 1)];
            rig.child(1).get<eng::SpriteRenderer>()->sprite = hair.Data2[static_cast<std::size_t>(id - 1)];
            auto& frames = eng::at(controller.AnimationSet, controller.ChangeSet, "hair styles")->SpriteSet;
            // Calling back() on an empty vector is undefined, so a style without frames must stop
            // here.
            if (frames.empty()) {
                throw eng::Failure("hair style " + std::to_string(id) + " has no frames");
            }
            rig.child(2).get<eng::SpriteRenderer>()->sprite = frames.back();
            rig.child(2).setActive(true);
        });
    }
}

} // namespace game
