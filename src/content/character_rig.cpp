/*
 * Builds the layered girl in two forms: buildCharacter makes the playable one with a controller,
 * item slots, blink and effects, and buildMenuGirl a simpler dressed one for show. Both hang their
 * sprites under a child named "Pose" and get their clips from addDanceClips, which finds the moved
 * parts by name path, so object names here are part of the animation contract. The controller
 * receives pointers to the objects it switches, and its item sets and item groups share one slot
 * numbering. The hair rig's child order is shared with wearHairStyle, which swaps plain hair for a
 * styled look on a finished character.
 */
#include "content/character_rig.h"

#include "content/art.h"
#include "content/burst_looks.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/app/close.h"
#include "game/character/character_controller.h"
#include "game/character/item_sets.h"
#include "game/character/look_record.h"

namespace content {

namespace {

// Draw order of the girl's layers, back to front.
enum Layer : int {
    // The rest count up by one from here: dress is 14, lips 24, hairFront 27, sparkles 28.
    // Inserting a layer shifts every later one, so the position in this list is what decides what
    // covers what.
    hairBack = 10,
    legs,
    shoes,
    body,
    dress,
    necklace,
    head,
    eyes,
    eyeLens,
    eyeShade,
    eyeShade2,
    eyelash,
    eyebrow,
    blush,
    lips,
    eyelids,
    hairStyled,
    hairFront, // above the styled layer: combing frames come onto it over the style shown below
    sparkles,
};
// These orders are also held as constants outside this enum. A layer added before dress would make
// it 15 here and stop the build, instead of letting outfits slip behind or in front of the wrong
// part.
static_assert(dress == girlDressOrder && hairFront == girlHairTopOrder, "outfits sit on these layers");
static_assert(sparkles == girlSparkleOrder, "her sparkle effects are drawn on this layer");

// An empty sprite name leaves the renderer without art, for a layer that is filled later. The
// renderer is returned rather than the object, so callers reach the object through gameObject() to
// place, tag or hide it.
eng::SpriteRenderer& spriteLayer(eng::Engine& engine, eng::GameObject& parent, const std::string& name,
                                 const std::string& sprite, int order)
{
    auto& object = engine.create(name, &parent);
    auto& renderer = object.add<eng::SpriteRenderer>();
    if (!sprite.empty()) {
        renderer.sprite = eng::spriteAsset(sprite);
    }
    renderer.sortingOrder = order;
    return renderer;
}

// A container whose children are the left and right copies of a per-eye (or per-cheek) item; the
// right one is mirrored.
eng::GameObject& pairContainer(eng::Engine& engine, eng::GameObject& group, const std::string& name,
                               const std::string& sprite, int order, glm::vec2 left, glm::vec2 right)
{
    // The container itself gets no offset; only its two children are placed. Hiding or showing the
    // container therefore switches both sides at once.
    auto& container = engine.create(name, &group);
    auto& leftLayer = spriteLayer(engine, container, name + "Left", sprite, order);
    leftLayer.gameObject().setLocalPosition(art::girlPoint(left));
    auto& rightLayer = spriteLayer(engine, container, name + "Right", sprite, order);
    rightLayer.gameObject().setLocalPosition(art::girlPoint(right));
    // A negative width flips the sprite about its own origin, so the one piece of art serves both
    // sides.
    rightLayer.gameObject().setLocalScale({-1.0f, 1.0f, 1.0f});
    return container;
}

// Gives a single sprite the same shape as a pair, a container with the art one level down, so that
// both kinds can be switched through their container.
eng::GameObject& singleContainer(eng::Engine& engine, eng::GameObject& group, const std::string& name,
                                 const std::string& sprite, int order)
{
    auto& container = engine.create(name, &group);
    spriteLayer(engine, container, name + "Layer", sprite, order);
    return container;
}

// The four dances, three seconds each, all on the pose and the legs below it: a sway from side to
// side, a run of hops, two twirls and a curtsy, and knee lifts from one leg to the other.
const char* const dancingParts[] = {"LeftLeg", "LeftShoe", "RightLeg", "RightShoe"};

// Nine keys 0.375 seconds apart fill the clip exactly, as 8 * 0.375 = 3. The sway goes through two
// full cycles of four beats.
eng::ClipBuilder swayDance()
{
    eng::ClipBuilder clip("Dance1", 3.0f);
    std::vector<std::pair<float, float>> lean;
    std::vector<std::pair<float, glm::vec3>> shift;
    for (int beat = 0; beat <= 8; ++beat) {
        float t = static_cast<float>(beat) * 0.375f;
        // Beats 1 and 5 lean one way, 3 and 7 the other, and even beats pass the middle. Beat 1
        // gives a lean of -7 degrees with the hips at x 0.14; beat 2 gives no lean and a dip to y
        // -0.05.
        int side = beat % 4 == 1 ? -1 : beat % 4 == 3 ? 1 : 0;
        lean.emplace_back(t, 7.0f * static_cast<float>(side));
        // Hips swing out under the lean and dip as they pass the middle.
        shift.emplace_back(t, glm::vec3(-0.14f * static_cast<float>(side), side == 0 ? -0.05f : 0.0f, 0.0f));
    }
    return std::move(clip.rotation("Pose", lean).position("Pose", shift));
}

// Each hop takes 0.65 seconds of a 0.75 second slot, which leaves 0.1 seconds on the ground before
// the next. Hop 2, for example, leaves at 1.5, peaks at 1.85 and lands at 2.15.
eng::ClipBuilder hopDance()
{
    eng::ClipBuilder clip("Dance2", 3.0f);
    std::vector<std::pair<float, glm::vec3>> height;
    std::vector<std::pair<float, glm::vec3>> squash;
    const glm::vec3 one{1.0f};
    for (int hop = 0; hop < 4; ++hop) {
        float t = static_cast<float>(hop) * 0.75f;
        height.insert(height.end(), {{t, glm::vec3(0.0f)},
                                     {t + 0.15f, {0.0f, 0.08f, 0.0f}},
                                     {t + 0.35f, {0.0f, 0.5f, 0.0f}},
                                     {t + 0.55f, {0.0f, 0.1f, 0.0f}},
                                     {t + 0.65f, glm::vec3(0.0f)}});
        // The keys share the times of the height keys: wide and low on the ground, narrow and tall
        // on the way up and down, unscaled at the top. A change to one timing list has to be made
        // in the other too, or the squash drifts off the landing.
        squash.insert(squash.end(), {{t, {1.07f, 0.92f, 1.0f}},
                                     {t + 0.15f, {0.95f, 1.06f, 1.0f}},
                                     {t + 0.35f, one},
                                     {t + 0.55f, {0.96f, 1.04f, 1.0f}},
                                     {t + 0.65f, {1.08f, 0.91f, 1.0f}}});
    }
    // The last hop lands at 2.9 seconds still squashed to 0.91 of her height. These closing keys
    // use the remaining 0.1 seconds to bring her back to full size at the clip's end.
    height.emplace_back(3.0f, glm::vec3(0.0f));
    squash.emplace_back(3.0f, one);
    return std::move(clip.position("Pose", height).scale("Pose", squash));
}

eng::ClipBuilder twirlDance()
{
    eng::ClipBuilder clip("Dance3", 3.0f);
    // Two turns, each a hop at whose top she faces the other way in one step: her width never runs
    // through zero, so no frame shows her squashed thin. Then a curtsy.
    std::vector<std::pair<float, glm::vec3>> facing;
    std::vector<std::pair<float, glm::vec3>> height;
    std::vector<std::pair<float, float>> lean;
    for (int spin = 0; spin < 2; ++spin) {
        float t = static_cast<float>(spin);
        // The first turn starts facing forward and the second starts from the mirrored side, so
        // two turns bring her back to a width of +1 for the curtsy.
        float from = spin == 0 ? 1.0f : -1.0f;
        // Two keys at the same time, t + 0.3, make the flip a step, and their order matters: the
        // old facing first, then the new one. Width goes from 1 to -1 at 0.3 seconds and back to 1
        // at 1.3.
        facing.insert(facing.end(), {{t, {from, 1.0f, 1.0f}},
                                     {t + 0.3f, {from, 1.0f, 1.0f}},
                                     {t + 0.3f, {-from, 1.0f, 1.0f}},
                                     {t + 1.0f, {-from, 1.0f, 1.0f}}});
        height.insert(height.end(),
                      {{t, glm::vec3(0.0f)}, {t + 0.3f, {0.0f, 0.3f, 0.0f}}, {t + 0.6f, glm::vec3(0.0f)}});
        lean.insert(lean.end(), {{t, 0.0f}, {t + 0.3f, 6.0f * from}, {t + 0.6f, 0.0f}});
    }
    // The curtsy lowers her to 0.9 of her height by 2.4 seconds, holds until 2.7 and rises by 3.0.
    // The lean keys below use the same times, so bend and tilt move together.
    facing.insert(facing.end(), {{2.0f, {1.0f, 1.0f, 1.0f}},
                                 {2.4f, {1.03f, 0.9f, 1.0f}},
                                 {2.7f, {1.03f, 0.9f, 1.0f}},
                                 {3.0f, {1.0f, 1.0f, 1.0f}}});
    height.emplace_back(3.0f, glm::vec3(0.0f));
    lean.insert(lean.end(), {{2.0f, 0.0f}, {2.4f, -5.0f}, {2.7f, -5.0f}, {3.0f, 0.0f}});
    return std::move(clip.scale("Pose", facing).position("Pose", height).rotation("Pose", lean));
}

eng::ClipBuilder kickDance()
{
    eng::ClipBuilder clip("Dance4", 3.0f);
    // Knee lifts, left then right, three times; she leans over the leg she stands on.
    std::vector<std::pair<float, glm::vec3>> left;
    std::vector<std::pair<float, glm::vec3>> right;
    std::vector<std::pair<float, float>> lean;
    std::vector<std::pair<float, glm::vec3>> bob;
    const glm::vec3 rest{0.0f};
    const glm::vec3 lifted{0.0f, 0.45f, 0.0f};
    // Each round is one second, half for each leg. In round 1 the left knee peaks at 1.25 and the
    // right at 1.75, and one is back at rest before the other starts to rise.
    for (int round = 0; round < 3; ++round) {
        float t = static_cast<float>(round);
        left.insert(left.end(), {{t, rest}, {t + 0.25f, lifted}, {t + 0.5f, rest}});
        right.insert(right.end(), {{t + 0.5f, rest}, {t + 0.75f, lifted}, {t + 1.0f, rest}});
        // No key is written for the end of the round, since the next round's first key falls on
        // that time. The last round has no successor, which is why lean and bob get a closing key
        // at 3.0 after the loop.
        lean.insert(lean.end(), {{t, 0.0f}, {t + 0.25f, -5.0f}, {t + 0.5f, 0.0f}, {t + 0.75f, 5.0f}});
        bob.insert(bob.end(), {{t, rest},
                               {t + 0.25f, {0.0f, 0.07f, 0.0f}},
                               {t + 0.5f, rest},
                               {t + 0.75f, {0.0f, 0.07f, 0.0f}}});
    }
    lean.emplace_back(3.0f, 0.0f);
    bob.emplace_back(3.0f, rest);
    // Shoes are siblings of the legs under the pose, not their children, so they don't follow by
    // themselves. Giving both the same keys keeps the foot in the shoe.
    clip.position("Pose/LeftLeg", left).position("Pose/LeftShoe", left);
    clip.position("Pose/RightLeg", right).position("Pose/RightShoe", right);
    return std::move(clip.rotation("Pose", lean).position("Pose", bob));
}

} // namespace

// The animator must sit on the object that has "Pose" as its child, because track paths such as
// "Pose/LeftLeg" start there. The flag governs the events of the four dances and of the dress
// clip.
void addDanceClips(eng::Animator& animator, bool withHooks)
{
    using eng::ClipBuilder;
    const std::string pose = "Pose";
    const glm::vec3 one{1.0f, 1.0f, 1.0f};
    // Adds an event halfway and one at the end, then builds the clip. The length passed in must
    // equal the builder's own: for a dance of 3 seconds the events fall at 1.5 and 3.0. The end
    // event carries the dance's number, 1 to 4, which tells dances apart from the 0 sent by the
    // dress clip.
    auto hooks = [withHooks](ClipBuilder clip, float length, int value) {
        if (withHooks) {
            clip.event(length * 0.5f, "OnChangeAnimation")
                .event(length, "OnAnimationComplete", eng::Value(value));
        }
        return clip.build();
    };
    ClipBuilder idle("Idle", 2.0f);
    // A slow breath, 1.5 percent taller at one second. The last key equals the first, so the loop
    // has no visible jump.
    idle.loop().scale(pose, {{0.0f, one}, {1.0f, {1.0f, 1.015f, 1.0f}}, {2.0f, one}});
    // The rest pose of everything the dances move, so a dance cut short settles here.
    idle.position(pose, {{0.0f, glm::vec3(0.0f)}}).rotation(pose, {{0.0f, 0.0f}});
    // Of the dances, only the knee lifts move these parts. Without a track here, a dance stopped
    // at 0.25 seconds could leave her left leg and shoe hanging 0.45 too high.
    for (const char* part : dancingParts) {
        idle.position(pose + "/" + part, {{0.0f, glm::vec3(0.0f)}});
    }
    animator.addState(idle.build(), true);
    // Keyframes move the body parts below the character, so the root keeps the place a scene gives it.
    animator.addState(
        ClipBuilder("BotiqueAnimation", 0.8f)
            .scale(pose, {{0.0f, {0.96f, 1.04f, 1.0f}}, {0.4f, {1.03f, 0.97f, 1.0f}}, {0.8f, one}})
            .event(0.8f, "OnAnimationComplete", eng::Value(0))
            .build());
    ClipBuilder dress("DressAnimation", 1.2f);
    // Scale and tilt share their key times and both end at rest, so the change to Idle starts from
    // a neutral pose.
    dress.scale(pose, {{0.0f, one}, {0.3f, {0.92f, 1.05f, 1.0f}}, {0.6f, {1.06f, 0.96f, 1.0f}}, {1.2f, one}})
        .rotation(pose, {{0.0f, 0.0f}, {0.3f, -4.0f}, {0.6f, 4.0f}, {1.2f, 0.0f}});
    if (withHooks) {
        dress.event(0.4f, "burstParticles").event(1.2f, "OnAnimationComplete", eng::Value(0));
    }
    animator.addState(dress.build());
    animator.addState(hooks(swayDance(), 3.0f, 1));
    animator.addState(hooks(hopDance(), 3.0f, 2));
    animator.addState(hooks(twirlDance(), 3.0f, 3));
    animator.addState(hooks(kickDance(), 3.0f, 4));
    // Clips that play once each get a transition to Idle. The names must match those given to the
    // builders letter for letter, and a new dance needs an entry here as well as its state.
    for (const char* state : {"BotiqueAnimation", "DressAnimation", "Dance1", "Dance2", "Dance3", "Dance4"}) {
        animator.transitions.push_back({state, "", "Idle"});
    }
}

namespace {

// Returns a recipe, not an object: each call of the result creates a new flame. The position is
// captured by value because the recipe is kept after this function has returned. No parent is
// given, so the flame doesn't move with the girl's pose.
eng::Template fireEffect(glm::vec3 position)
{
    return [position](eng::Engine& engine) -> eng::GameObject& {
        auto& object = engine.create("FireParticle");
        object.setLocalPosition(position);
        addBurst(object, bursts::danceFire);
        object.add<game::close>();
        return object;
    };
}

} // namespace

namespace {

// The sprites the salon tools give her: one item set per slot (makeup, hair, boutique, restaurant).
std::vector<std::shared_ptr<game::ItemSets>> itemSets()
{
    auto makeup = std::make_shared<game::ItemSets>();
    // Data1 to Data7 follow the order in which addMakeupSlot creates its containers, from blush to
    // the second eye shade. Reordering one side calls for the same change on the other.
    makeup->Data1 = art::itemList("makeup/blush");
    makeup->Data2 = art::itemList("makeup/lips");
    makeup->Data3 = art::itemList("makeup/eyelash");
    makeup->Data4 = art::itemList("makeup/eyebrow");
    makeup->Data5 = art::itemList("makeup/eyelens");
    makeup->Data6 = art::itemList("makeup/eyeshade");
    makeup->Data7 = art::itemList("makeup/eyeshade2");
    auto hair = std::make_shared<game::ItemSets>();
    // The first list is art for the layer behind her, the second for the layer in front, as in
    // PlainBack and PlainFront of the hair rig.
    hair->Data1 = art::itemList("hair/plain/a");
    hair->Data2 = art::itemList("hair/plain/b");
    auto boutique = std::make_shared<game::ItemSets>();
    boutique->Data1 = art::itemList("boutique/dress");
    boutique->Data2 = art::itemList("boutique/necklace");
    boutique->sprite2 = art::itemList("boutique/shoe/right");
    boutique->LeftShoe = art::itemList("boutique/shoe/left");
    auto restaurant = std::make_shared<game::ItemSets>();
    // Slice sprites by ingredient id: 0 bread top, 1 bun top, 2 and up the ingredients.
    restaurant->Data1 = art::itemList("restaurant/slice", 14);
    // The position in this list is the slot number, and it has to match the order of LevelItems in
    // buildCharacter: 0 makeup, 1 hair, 2 boutique, 3 restaurant.
    return {makeup, hair, boutique, restaurant};
}

// Legs (tinted for tights), shoes, body, head and eyes.
void addBaseLayers(eng::Engine& engine, eng::GameObject& pose, game::CharacterController& controller)
{
    // The leg is an outer object with its mesh in a child. The clips move the outer one and write
    // its local position outright, with zero as rest, so an offset set on it would be overwritten;
    // any placement belongs on the mesh child.
    auto& leftLeg = engine.create("LeftLeg", &pose);
    auto& leftMesh = engine.create("LeftLegMesh", &leftLeg).add<eng::SpriteMesh>();
    leftMesh.sprite = eng::spriteAsset("girl/leg/left");
    leftMesh.sortingOrder = legs;
    auto& rightLeg = engine.create("RightLeg", &pose);
    auto& rightMesh = engine.create("RightLegMesh", &rightLeg).add<eng::SpriteMesh>();
    rightMesh.sprite = eng::spriteAsset("girl/leg/right");
    rightMesh.sortingOrder = legs;
    controller.LeftLeg = &leftLeg;
    controller.RightLeg = &rightLeg;
    controller.ChangeLegColor = art::tightsColors();
    // The shoe names are the ones the knee-lift and idle tracks look for directly under the pose.
    // Renaming or regrouping them would cut them off from those tracks.
    controller.LeftShoe = &spriteLayer(engine, pose, "LeftShoe", "boutique/shoe/left/1", shoes);
    controller.RightShoe = &spriteLayer(engine, pose, "RightShoe", "boutique/shoe/right/1", shoes);
    spriteLayer(engine, pose, "Body", "girl/body", body);
    spriteLayer(engine, pose, "Head", "girl/head", head);
    spriteLayer(engine, pose, "Eyes", "girl/eyes", eyes);
}

// Slot 0, makeup: blush, lips, eyelashes, eyebrows, lenses, eye shade in two layers.
eng::GameObject& addMakeupSlot(eng::Engine& engine, eng::GameObject& pose)
{
    // Lashes and brows start with their first style, so her bare face still has both. The other
    // containers start without art, and blush and lips are switched off as well.
    auto& group = engine.create("MakeupItems", &pose);
    pairContainer(engine, group, "Blush", "", blush, art::leftCheek, art::rightCheek).setActive(false);
    singleContainer(engine, group, "Lips", "", lips).setActive(false);
    pairContainer(engine, group, "Eyelashes", "makeup/eyelash/1", eyelash, art::leftEye, art::rightEye);
    pairContainer(engine, group, "Eyebrows", "makeup/eyebrow/1", eyebrow, art::leftEye, art::rightEye);
    pairContainer(engine, group, "EyeLenses", "", eyeLens, art::leftEye, art::rightEye);
    pairContainer(engine, group, "EyeShade", "", eyeShade, art::leftEye, art::rightEye);
    pairContainer(engine, group, "EyeShade2", "", eyeShade2, art::leftEye, art::rightEye);
    return group;
}

// Hands the parts of the hair slot to buildCharacter: the group becomes slot 1 of the controller,
// while the rig and its controller go out in the CharacterRig. The pointers don't own anything;
// the objects belong to the scene.
struct HairSlot {
    eng::GameObject* group = nullptr;
    eng::GameObject* rig = nullptr;
    game::AnimationSetController* controller = nullptr;
};

// Slot 1, hair: the rig shows plain hair in two layers, or one frame of a styled set.
HairSlot addHairSlot(eng::Engine& engine, eng::GameObject& pose)
{
    auto& group = engine.create("HairItems", &pose);
    auto& rig = engine.create("HairRig", &group);
    auto& controller = rig.add<game::AnimationSetController>();
    // Styles are numbered from 1 but stored from index 0, so style 3 is found at AnimationSet[2].
    for (int style = 1; style <= art::itemsPerList; ++style) {
        auto set = std::make_shared<game::AnimationSet>();
        set->SpriteSet = art::hairStyleFrames(style);
        controller.AnimationSet.push_back(set);
    }
    // The creation order of the rig's three children is fixed: 0 is the plain back, 1 the plain
    // front and 2 the styled layer. wearHairStyle picks them by these indexes, so a new child has
    // to go after them.
    spriteLayer(engine, rig, "PlainBack", "hair/plain/a/1", hairBack);
    // The comb works where it touches the front hair (tag "Hairs"): the crown and the bangs, above
    // the eyes, so the face stays clear for other scenes' tools.
    auto& plainFront = spriteLayer(engine, rig, "PlainFront", "hair/plain/b/1", hairFront).gameObject();
    plainFront.setTag("Hairs");
    auto& combArea = plainFront.add<eng::BoxCollider2D>();
    combArea.isTrigger = true;
    // With the offset below, the box is centred at height 7.25 and reaches from 6.6 to 7.9, and
    // from -1.4 to 1.4 across.
    combArea.size = {2.8f, 1.3f};
    combArea.offset = {0.0f, 7.25f};
    spriteLayer(engine, rig, "Styled", "", hairStyled).gameObject().setActive(false);
    return {&group, &rig, &controller};
}

// Slot 2, boutique: dress and necklace.
eng::GameObject& addBoutiqueSlot(eng::Engine& engine, eng::GameObject& pose)
{
    // Shoes and tights are boutique items too, but their objects are made in addBaseLayers and
    // reached through the controller's own fields, not through this group.
    auto& group = engine.create("BoutiqueItems", &pose);
    singleContainer(engine, group, "Dress", "", dress).setActive(false);
    singleContainer(engine, group, "Necklace", "", necklace);
    return group;
}

// The blink: closed lids over both eyes.
void addBlink(eng::Engine& engine, eng::GameObject& pose, game::CharacterController& controller)
{
    // The lids' order is above the eyes, lenses, shades and lashes, so showing this one object
    // covers them all. It starts hidden, which leaves her eyes open.
    auto& lids = engine.create("GirlEyes", &pose);
    auto& leftLid = spriteLayer(engine, lids, "LidLeft", "girl/eyelids", eyelids);
    leftLid.gameObject().setLocalPosition(art::girlPoint(art::leftEye));
    auto& rightLid = spriteLayer(engine, lids, "LidRight", "girl/eyelids", eyelids);
    rightLid.gameObject().setLocalPosition(art::girlPoint(art::rightEye));
    rightLid.gameObject().setLocalScale({-1.0f, 1.0f, 1.0f});
    lids.setActive(false);
    controller.GirlEyes = &lids;
}

// Sparkles that stay on once an item is applied, bursts her clips play, and the effects her dances
// throw onto the stage.
void addEffects(eng::Engine& engine, eng::GameObject& pose, game::CharacterController& controller)
{
    // addBurst returns the particle system, but the controller keeps the object that carries it,
    // so the whole effect can be switched on and off.
    controller.Lipsparticles = &addBurst(engine, pose, "LipsParticles", art::girlPoint({0.0f, -560.0f}),
                                         bursts::itemSparkle.withColor({1.0f, 0.6f, 0.8f, 1.0f}))
                                    .gameObject();
    controller.NecklaceParticles =
        &addBurst(engine, pose, "NecklaceParticles", art::girlPoint({0.0f, -500.0f}),
                  bursts::itemSparkle.withColor({1.0f, 0.95f, 0.6f, 1.0f}))
             .gameObject();
    controller.Eyeparticles = &addBurst(engine, pose, "EyeParticles", art::girlPoint({0.0f, -614.0f}),
                                        bursts::itemSparkle.withColor({0.7f, 0.9f, 1.0f, 1.0f}))
                                   .gameObject();
    // All three start switched off, since a new girl has nothing applied yet.
    controller.Lipsparticles->setActive(false);
    controller.NecklaceParticles->setActive(false);
    controller.Eyeparticles->setActive(false);

    // The three bursts share one parent, so the controller needs a single pointer to reach them
    // together.
    auto& clipBursts = engine.create("BurstParticles", &pose);
    addBurst(engine, clipBursts, "BurstLeft", art::girlPoint({-120.0f, -400.0f}),
             bursts::clipBurst.withColor({1.0f, 0.7f, 0.9f, 1.0f}));
    addBurst(engine, clipBursts, "BurstRight", art::girlPoint({120.0f, -400.0f}),
             bursts::clipBurst.withColor({0.7f, 0.8f, 1.0f, 1.0f}));
    addBurst(engine, clipBursts, "BurstTop", art::girlPoint({0.0f, -760.0f}),
             bursts::clipBurst.withColor({1.0f, 0.9f, 0.5f, 1.0f}));
    controller.BurstParticles = &clipBursts;
    // These are templates, so no flame exists until one is called. The two positions mirror each
    // other, 2.5 to either side.
    controller.FireParticles = {fireEffect({-2.5f, -3.5f, 0.0f}), fireEffect({2.5f, -3.5f, 0.0f})};
}

} // namespace

// The clips are added before the pose and its parts exist, which works because they hold name
// paths, not pointers. The parts built afterwards must carry exactly those names.
CharacterRig buildCharacter(eng::Engine& engine, eng::GameObject& parent)
{
    auto& character = engine.create("Character", &parent);
    character.setLocalPosition({0.0f, -4.2f, 0.0f});
    auto& controller = character.add<game::CharacterController>();
    addDanceClips(character.add<eng::Animator>(), true);
    // Every layer hangs under the pose, which the clips move; the character keeps the placement
    // a scene gives it.
    auto& pose = engine.create("Pose", &character);
    controller.Sets = itemSets();

    addBaseLayers(engine, pose, controller);
    auto& makeupGroup = addMakeupSlot(engine, pose);
    HairSlot hair = addHairSlot(engine, pose);
    auto& boutiqueGroup = addBoutiqueSlot(engine, pose);
    // Slot 3, restaurant: filled by the restaurant scene.
    auto& restaurantGroup = engine.create("RestaurantItems", &pose);
    // Indexes here pair with controller.Sets, so slot 2 holds both the boutique's sprites and the
    // group they are shown in. The restaurant group is added although empty, to keep its number 3.
    controller.LevelItems = {&makeupGroup, hair.group, &boutiqueGroup, &restaurantGroup};
    addBlink(engine, pose, controller);
    addEffects(engine, pose, controller);
    return CharacterRig{&controller, hair.rig, hair.controller};
}

} // namespace content

namespace content {

// Gives no value when there is no stored style to use, and buildMenuGirl then falls back to plain
// hair. The item count passed along is the number of styles addHairSlot creates.
std::optional<int> savedHairStyle(eng::Engine& engine)
{
    return game::look::storedItem(engine, game::look::hairid, art::itemsPerList);
}

// Expects the rig made by addHairSlot, with its three children in that order, and a style counted
// from 1. Both plain layers are hidden first, as the front one is drawn above the styled layer and
// would cover it.
void wearHairStyle(eng::GameObject& hairRig, int style)
{
    hairRig.child(0).setActive(false);
    hairRig.child(1).setActive(false);
    auto& styled = hairRig.child(2);
    // The last frame of a set is the finished style; the ones before it are steps towards it.
    // back() needs at least one frame, so a style without frames must not be passed.
    styled.get<eng::SpriteRenderer>()->sprite = art::hairStyleFrames(style).back();
    styled.setActive(true);
}

// Makes her without a controller, slots or effects: the sprites hang straight under the pose and
// are fixed when built. The leg and shoe names still match the clip paths, so the same dances work
// on her.
eng::GameObject& buildMenuGirl(eng::Engine& engine, const std::string& name)
{
    auto& girl = engine.create(name);
    auto& pose = engine.create("Pose", &girl);
    // This local struct hides the enum of the same name inside the function. The enum's values,
    // such as legs and body, can still be used because it is unscoped.
    struct Layer {
        const char* name;
        const char* sprite;
        int order;
    };
    for (auto layer : {Layer{"LeftLeg", "girl/leg/left", legs}, Layer{"RightLeg", "girl/leg/right", legs},
                       Layer{"LeftShoe", "boutique/shoe/left/1", shoes},
                       Layer{"RightShoe", "boutique/shoe/right/1", shoes}, Layer{"Body", "girl/body", body},
                       Layer{"Dress", "boutique/dress/1", dress},
                       Layer{"Necklace", "boutique/necklace/2", necklace}, Layer{"Head", "girl/head", head},
                       Layer{"Eyes", "girl/eyes", eyes}, Layer{"Lips", "makeup/lips/1", lips}}) {
        spriteLayer(engine, pose, layer.name, layer.sprite, layer.order);
    }
    // A saved style needs one layer, while plain hair needs a back and a front one. The styled
    // layer is created empty because its frame comes as a ready sprite, not as a name that
    // spriteLayer could load.
    if (auto style = savedHairStyle(engine)) {
        spriteLayer(engine, pose, "Hair", "", hairStyled).sprite = art::hairStyleFrames(*style).back();
    } else {
        spriteLayer(engine, pose, "HairBack", art::itemId("hair/plain/a", 1), hairBack);
        spriteLayer(engine, pose, "Hair", art::itemId("hair/plain/b", 1), hairFront);
    }
    pairContainer(engine, pose, "Eyelashes", "makeup/eyelash/2", eyelash, art::leftEye, art::rightEye);
    pairContainer(engine, pose, "Eyebrows", "makeup/eyebrow/1", eyebrow, art::leftEye, art::rightEye);
    pairContainer(engine, pose, "Blush", "makeup/blush/1", blush, art::leftCheek, art::rightCheek);
    // Passes false because this girl has no CharacterController to take the dance events.
    addDanceClips(girl.add<eng::Animator>(), false);
    return girl;
}

} // namespace content
