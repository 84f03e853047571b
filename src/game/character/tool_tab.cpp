/*
 * Turns item button presses into changes on the character, a number in the settings and, in
 * places, particles. onStart caches the controller and derives localValue from the level; slotSet
 * and groupChild use that index to find the sprites and the layers, so the item operations need
 * onStart to have run. Hair goes another way: ChangeHair and CheckIfHairsExits work on the rig
 * held by HairStyleClass. The panel and outline methods remember the last selection so that the
 * next one can undo it.
 */
#include "game/character/tool_tab.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "game/app/game_manager.h"
#include "game/app/random_pick.h"
#include "game/character/botique.h"
#include "game/character/character_controller.h"
#include "game/character/hair_style_class.h"
#include "game/character/look_record.h"

#include <algorithm>

namespace game {

namespace {
constexpr eng::Color dimmedWhite{1.0f, 1.0f, 1.0f, 0.9f};

void showSprite(eng::GameObject& layer, const eng::SpriteRef& sprite)
{
    auto* renderer = layer.get<eng::SpriteRenderer>();
    if (renderer == nullptr) {
        throw eng::Failure(layer.path() + " has no sprite renderer");
    }
    renderer->sprite = sprite;
}

void setOutlineImage(eng::Outline& outline, eng::Color color)
{
    // The image is optional: an outline without one is still switched on and off by the callers,
    // just not recoloured.
    if (auto* image = outline.gameObject().get<eng::Image>()) {
        image->color = color;
    }
}
} // namespace

void ToolTab::onCreate()
{
    Instance = this;
}

void ToolTab::onStart()
{
    eng::guarded(engine().log(), "ToolTab", [&] {
        animator = gameObject().get<eng::Animator>();
        animator->Play(AnimationString);
        Controller = GameManager::instance->Controller;
        CharacterAnimator = Controller->gameObject().get<eng::Animator>();
        // Level 4 gives 0, level 5 gives 1 and the boutique's level 6 gives 2. The result indexes
        // both Sets and LevelItems, so those two lists must keep the same order.
        localValue = GameManager::instance->Level - 4;
    });
}

bool ToolTab::inBoutique() const
{
    return GameManager::instance->Level == 6;
}

const ItemSets& ToolTab::slotSet() const
{
    return *eng::at(Controller->Sets, localValue, "character item sets");
}

eng::GameObject& ToolTab::groupChild(int child) const
{
    return eng::at(Controller->LevelItems, localValue, "character item groups")->child(child);
}

void ToolTab::store(std::string_view key, int id)
{
    engine().settings().setInt(key, id);
}

void ToolTab::playBoutiqueEffect(int index)
{
    eng::at(Botique::Instance->Effects, index, "boutique effects")->Play();
}

void ToolTab::ChangeItem(int id, eng::GameObject& container, const std::vector<eng::SpriteRef>& ItemArray)
{
    look::applyItem(container, ItemArray, id);
    if (!inBoutique()) {
        PlayHurrayparticle();
    }
}

void ToolTab::DataSet1(int id)
{
    // One button operation serves several scenes, so the level picks the key, while group child 0
    // and Data1 are used in all of them.
    store(inBoutique() ? look::dressid : look::blushid, id);
    eng::GameObject& item = groupChild(0);
    ChangeItem(id, item, slotSet().Data1);
    // The sprites are replaced before the group is shown, so a hidden group does not appear with
    // its previous item.
    item.setActive(true);
}

void ToolTab::DataSet2(int id)
{
    if (inBoutique()) {
        store(look::neckid, id);
        playBoutiqueEffect(1);
    } else {
        store(look::lipsid, id);
    }
    ChangeItem(id, groupChild(1), slotSet().Data2);
    // localValue 0 is level 4 and 2 is the boutique; at level 5 neither particle object is
    // switched on.
    if (localValue == 0) {
        Controller->Lipsparticles->setActive(true);
    } else if (localValue == 2) {
        Controller->NecklaceParticles->setActive(true);
    }
}

void ToolTab::DataSet3(int id)
{
    store(look::eyelash, id);
    ChangeItem(id, groupChild(2), slotSet().Data3);
}

void ToolTab::DataSet4(int id)
{
    store(look::eyebrow, id);
    ChangeItem(id, groupChild(3), slotSet().Data4);
}

void ToolTab::DataSet5(int id)
{
    store(look::eyelens, id);
    ChangeItem(id, groupChild(4), slotSet().Data5);
    Controller->Eyeparticles->setActive(true);
}

void ToolTab::DataSet6(int id)
{
    store(look::eyeshade, id);
    // One id drives two groups, child 5 from Data6 and child 6 from Data7, so both lists need an
    // entry for it.
    ChangeItem(id, groupChild(5), slotSet().Data6);
    ChangeItem(id, groupChild(6), slotSet().Data7);
}

void ToolTab::ChangeSpriteMeshSet(int Id)
{
    store(look::shoeid, Id);
    playBoutiqueEffect(3);
    const ItemSets& set = slotSet();
    // The same index reads both lists, so a pair must sit at the same position in sprite2 and
    // LeftShoe: Id 2 takes entry 1 of each.
    Controller->RightShoe->sprite = eng::at(set.sprite2, Id - 1, "right shoes");
    Controller->LeftShoe->sprite = eng::at(set.LeftShoe, Id - 1, "left shoes");
}

void ToolTab::ChangeLegs(int id)
{
    store(look::legsid, id);
    playBoutiqueEffect(2);
    look::tintLegs(*Controller, eng::at(Controller->ChangeLegColor, id - 1, "tights colours"));
}

void ToolTab::OnChangeDress()
{
    playBoutiqueEffect(0);
    CharacterAnimator->Play("DressAnimation");
}

void ToolTab::PlayHurrayparticle()
{
    playRandomCelebration(engine(), PlayParticle.require());
}

void ToolTab::popUi(eng::GameObject* PopUi)
{
    // Hiding the old panel before showing the new one matters when both are the same: the panel
    // ends up open. The reverse order would close it.
    if (CacheUi) {
        CacheUi->setActive(false);
    }
    PopUi->setActive(true);
    if (auto* panelAnimator = PopUi->get<eng::Animator>()) {
        panelAnimator->Play("Sub" + AnimationString);
    }
    CacheUi = PopUi;
}

void ToolTab::SubEnable(eng::Outline* outline)
{
    // The old outline is cleared first, so choosing the same one again leaves it enabled and
    // white.
    if (Suboutline) {
        Suboutline->setEnabled(false);
        setOutlineImage(*Suboutline, dimmedWhite);
    }
    outline->setEnabled(true);
    setOutlineImage(*outline, eng::Color::white());
    Suboutline = outline;
}

void ToolTab::EnableParent(eng::Outline* outline)
{
    outline->setEnabled(true);
    setOutlineImage(*outline, eng::Color::white());
    // Here the new outline is already enabled, so the old one is switched off only when it
    // differs. On such a change the sub outline's image is dimmed, but the outline stays enabled
    // and remembered for SubEnable.
    if (Parentoutline && Parentoutline.get() != outline) {
        Parentoutline->setEnabled(false);
        if (Suboutline) {
            setOutlineImage(*Suboutline, dimmedWhite);
        }
    }
    Parentoutline = outline;
}

void ToolTab::HitEffect(eng::GameObject* T)
{
    glm::vec3 at = T->position();
    // Only x and y follow the target; the depth is fixed at -0.5 whatever the target's own z is.
    HitEffectparticle->gameObject().setPosition({at.x, at.y, -0.5f});
    HitEffectparticle->Play();
}

// The hair operations: picking a style shows it uncombed and offers the comb; a style finished
// before is shown at once.

void ToolTab::ChangeHair(int id)
{
    HairStyleClass& hair = HairStyleClass::instance.require();
    int index = id - 1;
    // Hairs holds zero-based indices, so style 3 is searched for as 2.
    if (std::find(hair.Hairs.begin(), hair.Hairs.end(), index) != hair.Hairs.end()) {
        CheckIfHairsExits(id);
        return;
    }
    AnimationSetController& rig = hair.ToInteractWith.require();
    // Tested before anything is changed, so a refused style leaves the current hair, the comb and
    // the Back button as they were.
    if (!rig.canBeCombed(index)) {
        engine().log().error("Hair style " + std::to_string(id) + " cannot be picked: it does not have " +
                             std::to_string(HairStyleClass::framesPerStyle) + " frames");
        return;
    }
    hair.temoraryHairs = index;
    PlayHurrayparticle();
    rig.ChangeSet = index;
    // The index is fixed at 1, the set slotSet() gives at level 5. Its Data1 supplies the back
    // layer and Data2 the front one.
    const ItemSets& set = *eng::at(Controller->Sets, 1, "character item sets");
    eng::GameObject& plainBack = rig.gameObject().child(0);
    eng::GameObject& plainFront = rig.gameObject().child(1);
    eng::GameObject& styled = rig.gameObject().child(2);
    plainBack.setActive(true);
    showSprite(plainBack, eng::at(set.Data1, index, "plain hair"));
    showSprite(plainFront, eng::at(set.Data2, index, "plain hair"));
    plainFront.setActive(true);
    showSprite(styled, rig.AnimationSet[static_cast<std::size_t>(index)]->SpriteSet.back());
    styled.setActive(true);
    if (!hair.comb->activeInHierarchy()) {
        hair.comb->setActive(true);
    }
    // Back is hidden while the comb is offered; CheckIfHairsExits reverses both. Hairchosen keeps
    // the 1-based id, unlike temoraryHairs and ChangeSet, which hold the index.
    hair.Back->gameObject().setActive(false);
    GameManager::instance->Hairchosen = id;
}

void ToolTab::CheckIfHairsExits(int id)
{
    HairStyleClass& hair = HairStyleClass::instance.require();
    AnimationSetController& rig = hair.ToInteractWith.require();
    hair.temoraryHairs = id - 1;
    const SpriteList& frames = eng::at(rig.AnimationSet, id - 1, "hair styles")->SpriteSet;
    // Checked before the visible layers change, because back() on an empty list is undefined.
    if (frames.empty()) {
        throw eng::Failure("hair style " + std::to_string(id) + " has no frames");
    }
    rig.ChangeSet = id - 1;
    rig.gameObject().child(1).setActive(false);
    rig.gameObject().child(0).setActive(false);
    eng::GameObject& styled = rig.gameObject().child(2);
    styled.setActive(true);
    showSprite(styled, frames.back());
    hair.comb->setActive(false);
    hair.Back->gameObject().setActive(true);
}

} // namespace game
