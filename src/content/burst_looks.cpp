/*
 * Describes particle effects as plain data and turns them into live particle systems. Small
 * builder functions make the families (sparkles, stars, hearts, confetti, fireworks, flames),
 * wrappers set the timing and draw order for one kind of scene, and the constants in the bursts
 * namespace combine the two. addBurst then copies a look into a system and builds one child object
 * for each of its layers. The constants are initialised from top to bottom, so the curves and
 * palettes they use must stay above them. A look stores its art as a name, which becomes a sprite
 * only when addBurst runs.
 */
#include "content/burst_looks.h"

#include "content/character_rig.h"
#include "content/scenes/salon_parts.h"

#include <algorithm>

namespace content {

// Returns a tinted copy and leaves the shared constant untouched. A look with its own palette,
// such as confetti, comes back unchanged.
BurstLook BurstLook::withColor(eng::Color tint) const
{
    BurstLook look = *this;
    if (palette) {
        return look;
    }
    look.color = tint;
    for (BurstLook& layer : look.layers) {
        // The layer's own alpha is saved first because the recursive call overwrites it with the
        // tint's. The two are then multiplied, so a glow at 0.6 under a tint at 0.5 ends at 0.3
        // and stays fainter than its parent by the same proportion.
        float alpha = layer.color.a;
        layer = layer.withColor(tint);
        layer.color.a = alpha * tint.a;
    }
    return look;
}

// Changes the outer look's opening burst alone. Layers keep the counts they were built with, so
// confetti built for 40 pieces still throws 10 streamers after withCount(10).
BurstLook BurstLook::withCount(int particles) const
{
    BurstLook look = *this;
    look.count = particles;
    return look;
}

// Swaps the outer picture alone; layers such as a glow or streamers keep their own art.
BurstLook BurstLook::withSprite(std::string art) const
{
    BurstLook look = *this;
    look.sprite = std::move(art);
    return look;
}

// Adds the system to the given object and recurses into the layers, each on a new child. The
// returned reference is the outer system, so changes made through it afterwards do not reach the
// layers' systems.
eng::ParticleSystem& addBurst(eng::GameObject& object, const BurstLook& look)
{
    auto& particles = object.add<eng::ParticleSystem>();
    particles.loop = look.loop;
    particles.duration = look.cycle;
    particles.playOnAwake = look.playOnAwake;
    particles.startLifetime = look.lifetime;
    particles.startLifetimeMax = look.lifetimeMax;
    particles.startSpeed = look.speed;
    particles.startSpeedMax = look.speedMax;
    particles.startSize = look.size;
    particles.startSizeMax = look.sizeMax;
    particles.startRotation = look.rotation;
    particles.startRotationMax = look.rotationMax;
    particles.spin = look.spin;
    particles.spinMax = look.spinMax;
    particles.spinEitherWay = look.spinEitherWay;
    particles.startColor = look.color;
    particles.startColors = look.colors;
    particles.gravity = look.gravity;
    particles.drag = look.drag;
    particles.coneAngle = look.cone;
    particles.direction = look.direction;
    particles.rateOverTime = look.rate;
    particles.radius = look.radius;
    // A count of 0 means no opening burst, which leaves emission to the rate and the later bursts.
    // levelCompleteSparkles and the firework's glitter rely on this.
    if (look.count > 0) {
        particles.bursts.push_back({0.0f, look.count});
    }
    // Later bursts follow the opening one: levelCompleteConfetti ends up with 36 pieces at 0 s and
    // 26 more at 0.4 s.
    particles.bursts.insert(particles.bursts.end(), look.laterBursts.begin(), look.laterBursts.end());
    particles.sprite = eng::spriteAsset(look.sprite);
    particles.sizeOverLife = look.sizeOverLife;
    particles.colorOverLife = look.colorOverLife;
    particles.flutter = look.flutter;
    particles.blend = look.light ? eng::ParticleBlend::Additive : eng::ParticleBlend::Normal;
    particles.stretch = look.stretch;
    particles.trailPoints = look.trail;
    particles.sortingOrder = look.order;
    particles.overUi = look.overUi;
    for (const BurstLook& layer : look.layers) {
        // Works on a copy because the looks are shared constants. Loop, cycle, self-start and the
        // over-UI flag come from the parent, so whatever a layer sets for them is ignored and the
        // whole effect keeps one timing.
        BurstLook placed = layer;
        placed.loop = look.loop;
        placed.cycle = look.cycle;
        placed.playOnAwake = look.playOnAwake;
        placed.overUi = look.overUi;
        // A layer's order is an offset from its parent: a glow at -1 under a look at 150 is drawn
        // at 149. Moving the outer look therefore moves the whole effect.
        placed.order = look.order + layer.above;
        // It flies the look's way, from as wide a spot, within the narrower of the two cones.
        placed.direction = look.direction;
        // Taking the minimum lets a tight jet hold its layers in. The embers ask for 25 degrees
        // but get 12 under plain flames, and 20 under danceFire, which widens its own cone.
        placed.cone = std::min(layer.cone, look.cone);
        // The larger radius wins, so a layer covers at least the parent's spot, while the glitter
        // of a firework can still start from a wider one.
        placed.radius = std::max(layer.radius, look.radius);
        auto& child = object.engine().create(layer.name, &object);
        addBurst(child, placed);
    }
    return particles;
}

// The point is local to the parent. The object is placed before the system is added, so a look
// that plays on awake cannot start at the parent's origin.
eng::ParticleSystem& addBurst(eng::Engine& engine, eng::GameObject& parent, const std::string& name,
                              glm::vec3 at, const BurstLook& look)
{
    auto& object = engine.create(name, &parent);
    object.setLocalPosition(at);
    return addBurst(object, look);
}

namespace {

using eng::Color;

// White with no alpha rather than transparent black, so a fade towards it changes the opacity and
// does not darken the particle on the way.
constexpr Color clearWhite{1.0f, 1.0f, 1.0f, 0.0f};

// Full colour until `from` of the particle's life, then fading out.
std::vector<eng::ParticleColorKey> fadeAfter(float from)
{
    // The value must lie strictly between 0 and 1 to keep the keys in order. With 0.75, a particle
    // that lives 2 s keeps its full colour for 1.5 s and fades over the last 0.5 s.
    return {{0.0f, Color::white()}, {from, Color::white()}, {1.0f, clearWhite}};
}
// Fading out over the whole life.
const std::vector<eng::ParticleColorKey> fadeAll = {{0.0f, Color::white()}, {1.0f, clearWhite}};
// Fading in quickly, out at the end.
const std::vector<eng::ParticleColorKey> fadeInOut = {
    {0.0f, clearWhite}, {0.12f, Color::white()}, {0.7f, Color::white()}, {1.0f, clearWhite}};

// Sizes over a life: a twinkle swells, dips and swells again before it goes out; a pop springs up
// past its size and settles; a shrink keeps its size most of the life.
const std::vector<eng::ParticleSizeKey> twinkleSize = {
    {0.0f, 0.0f}, {0.2f, 1.0f}, {0.45f, 0.5f}, {0.7f, 1.0f}, {1.0f, 0.0f}};
// The values multiply the particle's own size: one born at 0.3 starts at 0.06, peaks at 0.36 after
// 12% of its life, is back at 0.3 by a quarter and ends at 0.21.
const std::vector<eng::ParticleSizeKey> popSize = {{0.0f, 0.2f}, {0.12f, 1.2f}, {0.25f, 1.0f}, {1.0f, 0.7f}};
const std::vector<eng::ParticleSizeKey> shrinkSize = {{0.0f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.3f}};
// Keeps growing past full size to the end of the life. Paired with fadeAll, it reads as light or
// dust spreading while it thins out.
const std::vector<eng::ParticleSizeKey> bloomSize = {{0.0f, 0.3f}, {0.25f, 1.0f}, {1.0f, 1.3f}};

// Palettes.
const std::vector<Color> partyColors = {{1.0f, 0.5f, 0.72f, 1.0f},  {0.45f, 0.75f, 1.0f, 1.0f},
                                        {1.0f, 0.84f, 0.3f, 1.0f},  {0.45f, 0.88f, 0.68f, 1.0f},
                                        {0.72f, 0.55f, 1.0f, 1.0f}, {1.0f, 0.58f, 0.42f, 1.0f}};
const std::vector<Color> pinkColors = {{1.0f, 0.45f, 0.65f, 1.0f},
                                       {1.0f, 0.62f, 0.78f, 1.0f},
                                       {0.95f, 0.35f, 0.55f, 1.0f},
                                       {1.0f, 0.78f, 0.88f, 1.0f}};
const std::vector<Color> goldColors = {
    {1.0f, 0.88f, 0.42f, 1.0f}, {1.0f, 0.95f, 0.7f, 1.0f}, {1.0f, 0.78f, 0.3f, 1.0f}};
// Fire: white-yellow at the root, orange, red, gone.
const std::vector<eng::ParticleColorKey> fireOverLife = {{0.0f, {1.0f, 0.95f, 0.65f, 1.0f}},
                                                         {0.3f, {1.0f, 0.7f, 0.25f, 1.0f}},
                                                         {0.65f, {1.0f, 0.38f, 0.15f, 0.8f}},
                                                         {1.0f, {0.8f, 0.2f, 0.1f, 0.0f}}};

// Effects fly over the girl and the figures, under the UI.
constexpr int showOrder = 150;
// Bursts over the scene's panels and the girl, still under the UI.
constexpr int panelOrder = 300;
// The level-complete celebration is drawn over the UI, above any panel.
constexpr int celebrationOrder = 600;

// Each stage effect keeps going for the wait before the dance and most of the dance itself.
constexpr float stageEffectTime = 4.0f;

// A soft light behind an effect: it swells and fades where the effect starts.
BurstLook glowLayer(int count, float size, float lifetime)
{
    // With no speed and no gravity the light stays where it was born. The order of -1 puts it
    // behind its parent's particles, and the additive blend brightens what is beneath instead of
    // covering it.
    return {.sprite = "fx/glow",
            .count = count,
            .speed = 0.0f,
            .size = size,
            .lifetime = lifetime,
            .gravity = 0.0f,
            .sizeOverLife = bloomSize,
            .colorOverLife = fadeAll,
            .sizeMax = size * 1.25f,
            .light = true,
            .name = "Glow",
            .above = -1};
}

// Twinkling four-pointed glints, each with its own size, speed, turn and life, over a soft glow.
BurstLook sparkles(int count, float speed, float size, float lifetime, float gravity)
{
    // The arguments anchor ranges: speed is the upper limit, while size and lifetime lie inside
    // theirs. salonSparkles, built from (20, 3.0, 0.28, 1.0, 0.5), gets speeds of 1.05 to 3, sizes
    // of 0.196 to 0.364, lives of 0.7 to 1.2 s and 20 / 8 = 2 glows. The glow count never drops
    // below one, even for a count of 0, so looks that should have no glow clear their layers.
    return {.sprite = "fx/twinkle",
            .color = {1.0f, 0.9f, 0.55f, 1.0f},
            .count = count,
            .speed = speed * 0.35f,
            .size = size * 0.7f,
            .lifetime = lifetime * 0.7f,
            .gravity = gravity,
            .sizeOverLife = twinkleSize,
            .speedMax = speed,
            .sizeMax = size * 1.3f,
            .lifetimeMax = lifetime * 1.2f,
            .rotationMax = 45.0f,
            .spin = 30.0f,
            .spinMax = 120.0f,
            .spinEitherWay = true,
            .drag = 1.5f,
            .layers = {glowLayer(std::max(1, count / 8), size * 2.0f, lifetime * 0.6f)
                           .withColor({1.0f, 0.9f, 0.6f, 0.6f})}};
}

// Five-pointed stars that pop up, spin and fade, with small glints among them.
BurstLook stars(int count, float speed, float size, float lifetime, float gravity)
{
    // The glints are sparkles at half size and half the count, but at least two. Their own glow is
    // cleared, which keeps the stars one layer deep: salonStars has 14 stars and 7 glints.
    BurstLook glints = sparkles(std::max(2, count / 2), speed, size * 0.5f, lifetime, gravity);
    glints.layers.clear();
    glints.light = true;
    glints.name = "Glints";
    return {.sprite = "fx/star",
            .color = {1.0f, 0.86f, 0.4f, 1.0f},
            .count = count,
            .speed = speed * 0.45f,
            .size = size * 0.75f,
            .lifetime = lifetime * 0.8f,
            .gravity = gravity,
            .sizeOverLife = popSize,
            .colorOverLife = fadeAfter(0.6f),
            .speedMax = speed,
            .sizeMax = size * 1.25f,
            .lifetimeMax = lifetime * 1.2f,
            .rotationMax = 72.0f,
            .spin = 90.0f,
            .spinMax = 240.0f,
            .spinEitherWay = true,
            .colors = goldColors,
            .drag = 1.2f,
            .layers = {glints}};
}

// Hearts in several pinks that pop up, rock a little as they float and fade.
BurstLook hearts(int count, float speed, float size, float lifetime, float gravity)
{
    // Has no layers, so a caller must not index into them as it may with stars or confetti. A
    // negative gravity makes the hearts rise.
    return {.sprite = "fx/heart",
            .count = count,
            .speed = speed * 0.5f,
            .size = size * 0.75f,
            .lifetime = lifetime * 0.8f,
            .gravity = gravity,
            .sizeOverLife = popSize,
            .colorOverLife = fadeAfter(0.65f),
            .speedMax = speed,
            .sizeMax = size * 1.2f,
            .lifetimeMax = lifetime * 1.2f,
            .rotation = -20.0f,
            .rotationMax = 20.0f,
            .spin = 10.0f,
            .spinMax = 40.0f,
            .spinEitherWay = true,
            .colors = pinkColors,
            .drag = 1.0f};
}

// Paper confetti in the party colours: it flies out, then tumbles and flutters down, fading at the
// end, with curled streamers among the pieces.
BurstLook confetti(int count, float speed, float lifetime, float gravity)
{
    // The piece size is fixed instead of being an argument, so confetti looks the same in each
    // scene. The palette flag makes withColor leave the party colours alone.
    BurstLook piece{.sprite = "fx/confetti",
                    .count = count,
                    .speed = speed * 0.55f,
                    .size = 0.13f,
                    .lifetime = lifetime * 0.8f,
                    .gravity = gravity,
                    .colorOverLife = fadeAfter(0.75f),
                    .speedMax = speed,
                    .sizeMax = 0.19f,
                    .lifetimeMax = lifetime * 1.2f,
                    .rotationMax = 360.0f,
                    .spin = 120.0f,
                    .spinMax = 420.0f,
                    .spinEitherWay = true,
                    .colors = partyColors,
                    .palette = true,
                    .drag = 1.3f,
                    .flutter = 1.6f};
    // Copied before the piece gets its layers, so the streamers do not carry streamers of their
    // own. They inherit speed, life, gravity and palette, and number a quarter of the pieces but
    // at least one. Later edits to the piece's count, rate or drag do not reach them.
    BurstLook streamer = piece;
    streamer.sprite = "fx/ribbon";
    streamer.count = std::max(1, count / 4);
    streamer.size = 0.16f;
    streamer.sizeMax = 0.24f;
    streamer.spin = 60.0f;
    streamer.spinMax = 200.0f;
    streamer.flutter = 0.0f;
    streamer.name = "Streamers";
    piece.layers = {streamer};
    return piece;
}

// A firework shell: a flash of light, streaks flung out in deeper and lighter shades of its colour that
// slow, fall and fade, bright sparks among them and glitter twinkling where they were.
// The streaks and sparks cover what is beneath, so they read on the game's light grounds too.
BurstLook firework(int count, float speed, float lifetime)
{
    // Greys carry no hue, and the palette flag is not set here, so unlike confetti a firework
    // still takes a tint from withColor.
    const std::vector<Color> shades = {
        {0.62f, 0.62f, 0.66f, 1.0f}, {0.8f, 0.8f, 0.82f, 1.0f}, Color::white()};
    BurstLook streaks{.sprite = "fx/streak",
                      .count = count,
                      .speed = speed * 0.55f,
                      .size = 0.14f,
                      .lifetime = lifetime * 0.8f,
                      .gravity = 1.4f,
                      .sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.6f}},
                      .colorOverLife = fadeAfter(0.55f),
                      .speedMax = speed,
                      .sizeMax = 0.2f,
                      .lifetimeMax = lifetime * 1.2f,
                      .colors = shades,
                      .drag = 1.8f,
                      .stretch = 0.22f};
    // The size curve flares to 1.2 at 87% of the life and then drops to nothing, so a spark gives
    // a last flicker before it goes out.
    BurstLook sparks{.sprite = "fx/spark",
                     .count = std::max(2, count / 2),
                     .speed = speed * 0.5f,
                     .size = 0.14f,
                     .lifetime = lifetime * 0.7f,
                     .gravity = 1.4f,
                     .sizeOverLife = {{0.0f, 1.0f}, {0.75f, 0.8f}, {0.87f, 1.2f}, {1.0f, 0.0f}},
                     .colorOverLife = fadeAfter(0.6f),
                     .speedMax = speed * 0.95f,
                     .sizeMax = 0.2f,
                     .lifetimeMax = lifetime,
                     .drag = 1.8f,
                     .name = "Sparks"};
    // The glitter has no opening burst and comes 0.3 s later, once the streaks have spread. Its
    // radius is the distance the fastest streak would cover in that time without drag: 6.5 * 0.3 =
    // 1.95 for gymFirework, with 40 / 3 = 13 glints.
    BurstLook glitter{.sprite = "fx/twinkle",
                      .count = 0,
                      .laterBursts = {{0.3f, std::max(2, count / 3)}},
                      .speed = speed * 0.15f,
                      .size = 0.1f,
                      .lifetime = lifetime * 0.6f,
                      .gravity = 0.6f,
                      .radius = speed * 0.3f,
                      .sizeOverLife = twinkleSize,
                      .sizeMax = 0.16f,
                      .lifetimeMax = lifetime,
                      .spin = 60.0f,
                      .spinMax = 180.0f,
                      .spinEitherWay = true,
                      .colors = shades,
                      .drag = 2.0f,
                      .name = "Glitter"};
    // Reuses the glow for its place behind the streaks and its additive light, but brief: two
    // lights that live 0.4 s whatever the shell's own lifetime.
    BurstLook flash = glowLayer(2, 1.0f, 0.4f);
    flash.name = "Flash";
    streaks.layers = {flash, sparks, glitter};
    return streaks;
}

// Fire: tongues of flame that leap, grow, turn from yellow to red and fade as they rise, over a glow,
// with embers drifting up from them.
BurstLook flames(int count, float speed, float size, float lifetime, float rate)
{
    // The counts of embers and glows have a floor of one, so flames built with a count of 0 still
    // open with one of each. The rates are shares of the fire's: at 40 tongues a second there are
    // 10 embers and 5 glows.
    BurstLook embers{.sprite = "fx/spark",
                     .color = {1.0f, 0.6f, 0.25f, 1.0f},
                     .count = std::max(1, count / 4),
                     .speed = speed * 0.5f,
                     .size = 0.05f,
                     .lifetime = lifetime,
                     .gravity = -1.2f,
                     .cone = 25.0f,
                     .rate = rate / 4.0f,
                     .sizeOverLife = twinkleSize,
                     .speedMax = speed,
                     .sizeMax = 0.09f,
                     .lifetimeMax = lifetime * 1.6f,
                     .drag = 0.8f,
                     .light = true,
                     .name = "Embers"};
    BurstLook glow = glowLayer(std::max(1, count / 6), size * 2.2f, lifetime * 0.7f);
    glow.color = {1.0f, 0.55f, 0.2f, 0.8f};
    glow.rate = rate / 8.0f;
    // glowLayer makes a light that stands still; a little speed lets it climb with the tongues.
    glow.speed = speed * 0.3f;
    return {.sprite = "fx/flame",
            .count = count,
            .speed = speed * 0.6f,
            .size = size * 0.7f,
            .lifetime = lifetime * 0.7f,
            .gravity = -1.0f,
            .cone = 12.0f,
            .rate = rate,
            .sizeOverLife = {{0.0f, 0.45f}, {0.25f, 1.0f}, {1.0f, 0.35f}},
            .colorOverLife = fireOverLife,
            .speedMax = speed,
            .sizeMax = size * 1.2f,
            .lifetimeMax = lifetime,
            .rotation = -12.0f,
            .rotationMax = 12.0f,
            .drag = 1.2f,
            .layers = {glow, embers}};
}

// This wrapper and the ones after it write to the outer look alone. That is enough because
// addBurst passes cycle, over-UI flag and draw order down to the layers and widens their radius.
// They overwrite what the look had, so a constant that needs another value must set it after the
// wrapper has run.
BurstLook showLook(BurstLook look)
{
    look.order = showOrder;
    return look;
}

BurstLook salonLook(BurstLook look)
{
    look.cycle = 0.6f;
    look.order = salon::effectOrder;
    return look;
}

BurstLook photoLook(BurstLook look)
{
    look.radius = 0.3f;
    look.cycle = 0.6f;
    look.order = 20;
    return look;
}

// Sets the over-UI flag as well as the order, since the map's own pictures are UI images.
BurstLook mapLook(BurstLook look)
{
    look.cycle = 0.6f;
    look.order = panelOrder;
    look.overUi = true;
    return look;
}

// The radius is an argument because each garment covers a different area: 1.4 for a dress, 0.4 for
// a necklace.
BurstLook boutiqueLook(BurstLook look, float radius)
{
    look.radius = radius;
    look.cycle = 0.6f;
    look.order = panelOrder;
    return look;
}

BurstLook girlSparkle(BurstLook look)
{
    look.order = girlSparkleOrder;
    return look;
}

} // namespace

// Restyles a stream that already exists. Picture, colour, size, stretch and fade change; speed,
// rate and direction stay as the stream's owner set them.
void sprayLook(eng::ParticleSystem& stream)
{
    stream.sprite = eng::spriteAsset("fx/drop");
    stream.startColor = {0.72f, 0.88f, 1.0f, 0.95f};
    stream.startSize = 0.12f;
    stream.startSizeMax = 0.2f;
    stream.stretch = 0.08f;
    stream.colorOverLife = fadeAfter(0.75f);
}

// Like sprayLook, this leaves the stream's motion and emission rate alone.
void foamLook(eng::ParticleSystem& stream)
{
    stream.sprite = eng::spriteAsset("fx/bubble");
    stream.startColor = {0.92f, 0.97f, 1.0f, 1.0f};
    stream.startSize = 0.16f;
    stream.startSizeMax = 0.32f;
    // Bubbles swell as they go and pop at the end of their short lives.
    stream.sizeOverLife = {{0.0f, 0.4f}, {0.3f, 1.0f}, {0.85f, 1.1f}, {1.0f, 1.6f}};
    stream.colorOverLife = {{0.0f, Color::white()}, {0.85f, Color::white()}, {1.0f, clearWhite}};
}

void dripLook(eng::ParticleSystem& drops)
{
    drops.sprite = eng::spriteAsset("fx/drop");
    // A colour of their own: the scene sets their start colour when the face is washed.
    drops.startColors = {{0.75f, 0.9f, 1.0f, 0.9f}};
    drops.startSize = 0.1f;
    drops.startSizeMax = 0.15f;
    drops.stretch = 0.3f;
    // Fading in as well as out keeps a drop from popping into view on the skin.
    drops.colorOverLife = fadeInOut;
}

namespace bursts {

// The gym's pen: a glint and a glow where the finger must go next.
const BurstLook gymSparkle = showLook([] {
    BurstLook look = sparkles(6, 1.2f, 0.3f, 0.6f, 0.0f);
    look.cycle = 0.3f;
    look.light = false;
    // Replaces the glow that sparkles made. For 6 glints of size 0.3 that would be a single light
    // of 0.6; this gives two of 0.7, so the spot is easier to find.
    look.layers = {glowLayer(2, 0.7f, 0.5f)};
    look.layers[0].color = {1.0f, 0.85f, 0.4f, 0.9f};
    return look;
}());
const BurstLook gymFirework = showLook(firework(40, 6.5f, 1.3f));
const BurstLook gymRocket = showLook([] {
    BurstLook look = firework(22, 6.0f, 1.2f);
    // Looping and self-starting, so the shells repeat from the moment the object wakes until
    // something stops it.
    look.loop = true;
    look.playOnAwake = true;
    return look;
}());
const BurstLook gymCheer = showLook(confetti(40, 8.0f, 2.4f, 3.0f));

const BurstLook confettiRain = showLook([] {
    // Opens with 20 pieces and then adds 18 a second, about 20 + 18 * 4 = 92 over one cycle.
    BurstLook look = confetti(20, 2.4f, 3.0f, 0.8f);
    look.cone = 15.0f;
    look.direction = {0.0f, -1.0f};
    look.rate = 18.0f;
    look.radius = 0.7f;
    look.drag = 0.6f;
    look.cycle = stageEffectTime;
    // addBurst does not copy a rate down to layers, so the streamers need one of their own to keep
    // falling with the pieces after the opening burst.
    look.layers[0].rate = 3.0f;
    return look;
}());
const BurstLook starShower = showLook([] {
    BurstLook look = stars(10, 2.2f, 0.32f, 1.6f, 1.2f);
    look.cone = 25.0f;
    look.rate = 7.0f;
    look.cycle = stageEffectTime;
    // Layer 0 is the glints that stars built. Their rate is separate from the stars' 7 a second
    // and must be set here to keep them coming for the whole cycle.
    look.layers[0].rate = 5.0f;
    return look;
}());
const BurstLook heartCloud = showLook([] {
    BurstLook look = hearts(9, 1.6f, 0.34f, 2.4f, -0.6f);
    look.cone = 25.0f;
    look.rate = 5.0f;
    look.cycle = stageEffectTime;
    return look;
}());
const BurstLook flameJets = showLook([] {
    // Over the 4 s cycle this makes about 24 + 40 * 4 = 184 tongues, 6 + 10 * 4 = 46 embers and 4
    // + 5 * 4 = 24 glows, which makes it the heaviest of the stage effects.
    BurstLook look = flames(24, 5.0f, 0.4f, 0.9f, 40.0f);
    look.cycle = stageEffectTime;
    return look;
}());

const BurstLook salonSparkles = salonLook(sparkles(20, 3.0f, 0.28f, 1.0f, 0.5f));
const BurstLook salonHearts = salonLook(hearts(18, 3.0f, 0.3f, 1.1f, -0.5f));
const BurstLook salonStars = salonLook(stars(14, 3.0f, 0.32f, 1.0f, 1.0f));
const BurstLook salonConfetti = salonLook(confetti(30, 5.0f, 1.6f, 2.5f));
const BurstLook spaFirework = [] {
    // salonLook sets a cycle of 0.6 s, so with looping on a new shell bursts while the glitter of
    // the last one, released at 0.3 s, is still twinkling.
    BurstLook look = salonLook(firework(30, 5.5f, 1.1f));
    look.loop = true;
    look.playOnAwake = true;
    return look;
}();
const BurstLook hairFire = [] {
    // Strong gravity pulls the hearts back down after a fast launch. The drag is cut from 1.0 to
    // 0.4 below so that they travel far enough to read as a jet.
    BurstLook look = salonLook(hearts(24, 6.0f, 0.3f, 1.0f, 5.0f));
    look.playOnAwake = true;
    look.cone = 25.0f;
    look.drag = 0.4f;
    return look;
}();

const BurstLook photoConfetti = photoLook(confetti(30, 3.4f, 1.4f, 2.5f));
const BurstLook photoHearts = photoLook(hearts(24, 3.2f, 0.34f, 1.2f, -0.6f));
const BurstLook photoStars = photoLook(stars(20, 3.2f, 0.34f, 1.2f, 0.8f));
// The camera's flash at a tap: a burst of light, a golden ring spreading out and glints.
const BurstLook photoHit = [] {
    BurstLook look = photoLook(sparkles(10, 2.0f, 0.22f, 0.5f, 0.0f));
    look.color = {1.0f, 0.85f, 0.4f, 1.0f};
    // Must follow photoLook, which sets the radius to 0.3; the flash has to burst from the tapped
    // point itself.
    look.radius = 0.05f;
    // A single particle that does not move: the size curve alone spreads it, from 0.3 * 0.3 = 0.09
    // to 0.3 * 2.2 = 0.66 in 0.35 s.
    BurstLook ring{.sprite = "fx/ring",
                   .count = 1,
                   .speed = 0.0f,
                   .size = 0.3f,
                   .lifetime = 0.35f,
                   .gravity = 0.0f,
                   .sizeOverLife = {{0.0f, 0.3f}, {1.0f, 2.2f}},
                   .colorOverLife = fadeAll,
                   .name = "Ring"};
    ring.color = {1.0f, 0.8f, 0.35f, 1.0f};
    BurstLook flash = glowLayer(1, 1.0f, 0.3f);
    flash.name = "Flash";
    // Replaces the glow that came with sparkles, so the tap shows one flash and one ring and no
    // third light.
    look.layers = {flash, ring};
    return look;
}();

// Sauce landing: drops flung up that fall back.
const BurstLook sauceSplash = {
    .sprite = "fx/drop",
    .color = {1.0f, 0.97f, 0.9f, 1.0f},
    .count = 14,
    .speed = 1.5f,
    .size = 0.08f,
    .lifetime = 0.5f,
    .gravity = 6.0f,
    .cone = 60.0f,
    .cycle = 0.4f,
    .order = 30,
    .colorOverLife = fadeAfter(0.6f),
    .speedMax = 3.2f,
    .sizeMax = 0.13f,
    .lifetimeMax = 0.8f,
    .colors = {{0.92f, 0.35f, 0.3f, 1.0f}, {1.0f, 0.72f, 0.25f, 1.0f}, {0.95f, 0.55f, 0.35f, 1.0f}},
    .stretch = 0.25f};
// A bite: a puff of crumbs' dust that swells and fades, with a few glints.
const BurstLook eatPop = [] {
    BurstLook puff{.sprite = "fx/puff",
                   .color = {0.98f, 0.84f, 0.64f, 0.85f},
                   .count = 5,
                   .speed = 0.4f,
                   .size = 0.45f,
                   .lifetime = 0.4f,
                   .gravity = 0.0f,
                   .radius = 0.1f,
                   .cycle = 0.4f,
                   .order = 30,
                   .sizeOverLife = bloomSize,
                   .colorOverLife = fadeAll,
                   .speedMax = 1.2f,
                   .sizeMax = 0.7f,
                   .lifetimeMax = 0.6f,
                   .rotationMax = 360.0f,
                   .drag = 3.0f};
    BurstLook glints = sparkles(8, 2.5f, 0.16f, 0.6f, 0.0f);
    glints.color = {1.0f, 0.85f, 0.6f, 1.0f};
    // Drops the glow that sparkles adds, because the puff already provides the soft shape behind
    // the glints.
    glints.layers.clear();
    glints.name = "Glints";
    puff.layers = {glints};
    return puff;
}();
const BurstLook dishCelebration = [] {
    BurstLook look = confetti(24, 3.0f, 1.0f, 4.0f);
    look.cycle = 0.4f;
    look.order = panelOrder;
    return look;
}();
const BurstLook dishFirework = [] {
    BurstLook look = firework(40, 6.0f, 1.0f);
    look.playOnAwake = true;
    look.loop = true;
    // Three times the glitter's 0.3 s delay, so each shell has time to open and twinkle before the
    // loop sets off the next.
    look.cycle = 0.9f;
    look.order = panelOrder;
    return look;
}();
const BurstLook roomSparkle = [] {
    // The small negative gravity lets the glints drift upwards.
    BurstLook look = sparkles(6, 1.2f, 0.2f, 0.8f, -0.5f);
    look.cycle = 0.4f;
    look.order = 20;
    look.layers.clear();
    return look;
}();

const BurstLook mapTap = mapLook(sparkles(18, 4.0f, 0.26f, 0.8f, 2.0f));
const BurstLook mapFirework = [] {
    // Small enough to stay in the map's margin it is set off in, clear of the buttons and names.
    BurstLook look = mapLook(firework(30, 2.6f, 1.0f));
    look.playOnAwake = true;
    return look;
}();

const BurstLook toolSparkle = [] {
    BurstLook look = sparkles(20, 3.0f, 0.26f, 0.9f, 1.0f);
    look.cycle = 0.5f;
    look.order = panelOrder;
    return look;
}();

const BurstLook dressEffect = boutiqueLook(confetti(36, 2.6f, 1.4f, 1.5f), 1.4f);
const BurstLook necklaceEffect = boutiqueLook(sparkles(20, 2.2f, 0.26f, 1.2f, 0.4f), 0.4f);
const BurstLook tightsEffect = boutiqueLook(hearts(16, 2.2f, 0.3f, 1.2f, -0.4f), 0.6f);
const BurstLook shoesEffect = boutiqueLook(stars(16, 2.2f, 0.26f, 1.2f, 1.0f), 0.5f);
const BurstLook boutiqueTouch = boutiqueLook(sparkles(10, 2.2f, 0.2f, 0.7f, 0.0f), 0.1f);

const BurstLook levelCompleteSparkles = [] {
    // With a count of 0 there is no opening burst; the rate of 24 a second over 1.5 s gives about
    // 36 glints. The layers are cleared below because sparkles would still add one glow.
    BurstLook look = sparkles(0, 1.0f, 0.3f, 1.2f, 0.0f);
    look.rate = 24.0f;
    look.radius = 1.0f;
    look.cycle = 1.5f;
    look.order = celebrationOrder;
    look.overUi = true;
    look.light = true;
    look.layers.clear();
    return look;
}();
const BurstLook levelCompleteConfetti = [] {
    BurstLook look = confetti(36, 9.0f, 2.2f, 4.0f);
    // Set on the outer look after confetti has made its streamers, so the second burst is 26
    // pieces and no streamers; the 9 streamers all come with the first 36.
    look.laterBursts = {{0.4f, 26}};
    look.cone = 25.0f;
    look.cycle = 1.0f;
    look.order = celebrationOrder;
    look.overUi = true;
    return look;
}();

const BurstLook itemSparkle = [] {
    BurstLook look = girlSparkle(sparkles(0, 0.4f, 0.2f, 0.8f, 0.0f));
    // At 6 a second and lives of 0.56 to 0.96 s, roughly three to six glints are alive at a time,
    // a quiet shimmer that can loop for as long as the item is shown.
    look.rate = 6.0f;
    look.radius = 0.35f;
    look.cycle = 2.0f;
    look.loop = true;
    look.playOnAwake = true;
    look.layers.clear();
    return look;
}();
const BurstLook clipBurst = [] {
    BurstLook look = girlSparkle(sparkles(16, 2.5f, 0.22f, 0.8f, 0.0f));
    look.radius = 0.1f;
    look.cycle = 0.8f;
    return look;
}();
const BurstLook danceFire = [] {
    // Starts with a count of 0 so the tongues build up from the rate instead of leaping out at
    // once; embers follow at 7.5 a second and glows at 3.75.
    BurstLook look = flames(0, 3.0f, 0.3f, 0.8f, 30.0f);
    look.cone = 20.0f;
    look.cycle = 1.0f;
    look.playOnAwake = true;
    // Above the other stage effects at showOrder and below panelOrder; its glow lands at 199.
    look.order = 200;
    return look;
}();

const BurstLook menuSparkle = [] {
    BurstLook look = sparkles(10, 1.2f, 0.2f, 1.2f, -0.4f);
    look.cycle = 0.3f;
    look.order = 0;
    // Without the glow, each of the menu's bursts is just ten glints and a single system with no
    // child objects.
    look.layers.clear();
    return look;
}();

} // namespace bursts

} // namespace content
