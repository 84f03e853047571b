#include "content/burst_looks.h"

#include "content/character_rig.h"
#include "content/scenes/salon_parts.h"

namespace content {

BurstLook BurstLook::withColor(eng::Color tint) const
{
    BurstLook look = *this;
    look.color = tint;
    return look;
}

BurstLook BurstLook::withCount(int particles) const
{
    BurstLook look = *this;
    look.count = particles;
    return look;
}

BurstLook BurstLook::withSprite(std::string art) const
{
    BurstLook look = *this;
    look.sprite = std::move(art);
    return look;
}

eng::ParticleSystem& addBurst(eng::GameObject& object, const BurstLook& look)
{
    auto& particles = object.add<eng::ParticleSystem>();
    particles.loop = look.loop;
    particles.duration = look.cycle;
    particles.playOnAwake = look.playOnAwake;
    particles.startLifetime = look.lifetime;
    particles.startSpeed = look.speed;
    particles.startSize = look.size;
    particles.startColor = look.color;
    particles.gravity = look.gravity;
    particles.coneAngle = look.cone;
    particles.direction = look.direction;
    particles.rateOverTime = look.rate;
    particles.radius = look.radius;
    if (look.count > 0) {
        particles.bursts.push_back({0.0f, look.count});
    }
    particles.bursts.insert(particles.bursts.end(), look.laterBursts.begin(), look.laterBursts.end());
    particles.sprite = eng::spriteAsset(look.sprite);
    particles.sizeOverLife = look.sizeOverLife;
    particles.colorOverLife = look.colorOverLife;
    particles.sortingOrder = look.order;
    particles.overUi = look.overUi;
    return particles;
}

eng::ParticleSystem& addBurst(eng::Engine& engine, eng::GameObject& parent, const std::string& name,
                              glm::vec3 at, const BurstLook& look)
{
    auto& object = engine.create(name, &parent);
    object.setLocalPosition(at);
    return addBurst(object, look);
}

namespace {

constexpr eng::Color clearWhite{1.0f, 1.0f, 1.0f, 0.0f};

// Full colour until `from` of the particle's life, then fading out.
std::vector<eng::ParticleColorKey> fadeAfter(float from)
{
    return {{0.0f, eng::Color::white()}, {from, eng::Color::white()}, {1.0f, clearWhite}};
}
// Fading out over the whole life.
const std::vector<eng::ParticleColorKey> fadeAll = {{0.0f, eng::Color::white()}, {1.0f, clearWhite}};

// The gym's and the theatre's effects: full size for most of the life, then shrinking as they fade.
const std::vector<eng::ParticleSizeKey> showShrink = {{0.0f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.3f}};
const std::vector<eng::ParticleColorKey> showFade = fadeAfter(0.6f);

// Effects fly over the girl and the figures, under the UI.
constexpr int showOrder = 150;
// Bursts over the scene's panels and the girl, still under the UI.
constexpr int panelOrder = 300;
// The level-complete celebration is drawn over the UI, above any panel.
constexpr int celebrationOrder = 600;

// Each stage effect keeps going for the wait before the dance and most of the dance itself.
constexpr float stageEffectTime = 4.0f;

BurstLook showLook(BurstLook look)
{
    look.order = showOrder;
    look.sizeOverLife = showShrink;
    look.colorOverLife = showFade;
    return look;
}

BurstLook salonLook()
{
    return {.count = 24,
            .speed = 3.0f,
            .size = 0.3f,
            .lifetime = 1.0f,
            .gravity = 2.0f,
            .cycle = 0.6f,
            .order = salon::effectOrder,
            .colorOverLife = fadeAfter(0.7f)};
}

BurstLook photoLook()
{
    return {.count = 36,
            .speed = 3.2f,
            .size = 0.34f,
            .lifetime = 1.2f,
            .gravity = 0.0f,
            .radius = 0.3f,
            .cycle = 0.6f,
            .order = 20,
            .sizeOverLife = {{0.0f, 0.4f}, {0.2f, 1.0f}, {1.0f, 0.6f}},
            .colorOverLife = fadeAfter(0.7f)};
}

BurstLook restaurantLook()
{
    return {.speed = 3.0f,
            .size = 0.22f,
            .lifetime = 0.8f,
            .gravity = 4.0f,
            .cycle = 0.4f,
            .order = 20,
            .colorOverLife = fadeAll};
}

BurstLook mapLook()
{
    return {.sprite = "ui/sparkle",
            .count = 30,
            .speed = 4.0f,
            .size = 0.35f,
            .lifetime = 1.1f,
            .gravity = 3.0f,
            .cycle = 0.6f,
            .order = panelOrder,
            .overUi = true};
}

BurstLook boutiqueLook(const char* sprite, eng::Color color, int count, float radius)
{
    return {.sprite = sprite,
            .color = color,
            .count = count,
            .speed = 2.2f,
            .size = 0.32f,
            .lifetime = 1.2f,
            .gravity = 1.2f,
            .radius = radius,
            .cycle = 0.6f,
            .order = panelOrder};
}

BurstLook girlSparkle()
{
    return {
        .sprite = "ui/sparkle", .size = 0.22f, .lifetime = 0.8f, .gravity = 0.0f, .order = girlSparkleOrder};
}

} // namespace

namespace bursts {

const BurstLook gymSparkle = showLook({.sprite = "ui/sparkle",
                                       .color = {1.0f, 0.92f, 0.55f, 1.0f},
                                       .count = 6,
                                       .speed = 1.2f,
                                       .size = 0.3f,
                                       .lifetime = 0.5f,
                                       .gravity = 0.0f,
                                       .cycle = 0.3f});
const BurstLook gymFirework = showLook({.count = 45, .speed = 3.2f});
const BurstLook gymRocket = showLook({.count = 36, .loop = true, .playOnAwake = true});
const BurstLook gymCheer = showLook({.sprite = "ui/particle/confetti",
                                     .count = 50,
                                     .speed = 7.0f,
                                     .lifetime = 1.8f,
                                     .gravity = 6.0f,
                                     .cone = 25.0f});

const BurstLook confettiRain = showLook({.sprite = "ui/particle/confetti",
                                         .color = {1.0f, 0.62f, 0.8f, 1.0f},
                                         .count = 60,
                                         .speed = 2.5f,
                                         .size = 0.28f,
                                         .lifetime = 3.5f,
                                         .gravity = 0.6f,
                                         .cone = 8.0f,
                                         .direction = {0.0f, -1.0f},
                                         .rate = 30.0f,
                                         .radius = 0.4f,
                                         .cycle = stageEffectTime});
const BurstLook starShower = showLook({.sprite = "ui/sparkle",
                                       .color = {1.0f, 0.9f, 0.45f, 1.0f},
                                       .count = 30,
                                       .speed = 2.2f,
                                       .size = 0.36f,
                                       .lifetime = 1.6f,
                                       .gravity = -0.3f,
                                       .rate = 14.0f,
                                       .cycle = stageEffectTime});
const BurstLook heartCloud = showLook({.sprite = "ui/particle/heart",
                                       .count = 20,
                                       .speed = 1.6f,
                                       .size = 0.34f,
                                       .lifetime = 2.4f,
                                       .gravity = -0.6f,
                                       .cone = 60.0f,
                                       .rate = 10.0f,
                                       .cycle = stageEffectTime});
const BurstLook flameJets = showLook({.sprite = "ui/particle/dot",
                                      .color = {1.0f, 0.55f, 0.22f, 1.0f},
                                      .count = 40,
                                      .speed = 5.0f,
                                      .size = 0.3f,
                                      .lifetime = 1.1f,
                                      .gravity = 2.5f,
                                      .cone = 10.0f,
                                      .rate = 45.0f,
                                      .cycle = stageEffectTime});

const BurstLook salonSparkles = salonLook().withSprite("ui/sparkle");
const BurstLook salonHearts = salonLook().withSprite("ui/particle/heart");
const BurstLook salonStars = salonLook().withSprite("ui/icon/star").withCount(16);
const BurstLook salonConfetti = salonLook().withSprite("ui/particle/confetti");
const BurstLook spaFirework = [] {
    BurstLook look = salonSparkles;
    look.count = 30;
    look.loop = true;
    look.playOnAwake = true;
    look.speed = 2.2f;
    return look;
}();
const BurstLook hairFire = [] {
    BurstLook look = salonHearts;
    look.color = {1.0f, 0.6f, 0.8f, 1.0f};
    look.count = 30;
    look.playOnAwake = true;
    look.cone = 25.0f;
    look.speed = 6.0f;
    look.gravity = 5.0f;
    return look;
}();

const BurstLook photoConfetti = [] {
    BurstLook look = photoLook().withSprite("ui/particle/confetti").withColor({1.0f, 0.72f, 0.82f, 1.0f});
    look.gravity = 2.5f;
    return look;
}();
const BurstLook photoHearts = [] {
    BurstLook look = photoLook().withSprite("ui/particle/heart").withColor({1.0f, 0.5f, 0.66f, 1.0f});
    look.gravity = -0.6f;
    return look;
}();
const BurstLook photoStars = [] {
    BurstLook look = photoLook().withSprite("photo/particle/star").withColor({1.0f, 0.9f, 0.5f, 1.0f});
    look.gravity = 0.8f;
    return look;
}();
const BurstLook photoHit = [] {
    BurstLook look = photoLook();
    look.sprite = "photo/particle/spark";
    look.count = 14;
    look.speed = 2.0f;
    look.lifetime = 0.5f;
    look.size = 0.26f;
    look.radius = 0.05f;
    return look;
}();

const BurstLook sauceSplash = [] {
    BurstLook look = restaurantLook();
    look.count = 14;
    look.order = 30;
    return look;
}();
const BurstLook eatPop = [] {
    BurstLook look = restaurantLook();
    look.sprite = "ui/sparkle";
    look.color = {1.0f, 0.85f, 0.6f, 1.0f};
    look.count = 18;
    look.order = 30;
    return look;
}();
const BurstLook dishCelebration = [] {
    BurstLook look = restaurantLook();
    look.sprite = "ui/particle/confetti";
    look.count = 24;
    look.size = 0.15f;
    look.order = panelOrder;
    return look;
}();
const BurstLook dishFirework = [] {
    BurstLook look = dishCelebration;
    look.count = 60;
    look.playOnAwake = true;
    look.loop = true;
    look.cycle = 0.9f;
    look.speed = 4.5f;
    return look;
}();
const BurstLook roomSparkle = [] {
    BurstLook look = restaurantLook();
    look.sprite = "ui/sparkle";
    look.count = 10;
    look.gravity = -0.5f;
    look.speed = 1.2f;
    return look;
}();

const BurstLook mapTap = mapLook();
const BurstLook mapFirework = [] {
    BurstLook look = mapLook();
    look.sprite = "ui/particle/confetti";
    look.count = 40;
    look.playOnAwake = true;
    // Small enough to stay in the map's margin it is set off in, clear of the buttons.
    look.speed = 1.2f;
    look.lifetime = 1.0f;
    look.gravity = 0.8f;
    look.size = 0.25f;
    return look;
}();

const BurstLook toolSparkle = {.sprite = "ui/sparkle",
                               .count = 24,
                               .speed = 3.0f,
                               .size = 0.3f,
                               .lifetime = 0.9f,
                               .gravity = 2.0f,
                               .cycle = 0.5f,
                               .order = panelOrder};

const BurstLook dressEffect = boutiqueLook("ui/particle/confetti", {1.0f, 0.75f, 0.85f, 1.0f}, 40, 1.4f);
const BurstLook necklaceEffect = boutiqueLook("ui/sparkle", {1.0f, 0.92f, 0.55f, 1.0f}, 24, 0.4f);
const BurstLook tightsEffect = boutiqueLook("ui/particle/heart", {0.85f, 0.7f, 1.0f, 1.0f}, 20, 0.6f);
const BurstLook shoesEffect = boutiqueLook("ui/sparkle", {0.7f, 0.9f, 1.0f, 1.0f}, 24, 0.5f);
const BurstLook boutiqueTouch = boutiqueLook("ui/sparkle", eng::Color::white(), 14, 0.1f);

const BurstLook levelCompleteSparkles = {.sprite = "ui/sparkle",
                                         .color = {1.0f, 0.92f, 0.55f, 1.0f},
                                         .count = 0,
                                         .speed = 2.0f,
                                         .size = 0.35f,
                                         .lifetime = 1.2f,
                                         .gravity = 0.0f,
                                         .rate = 30.0f,
                                         .radius = 2.0f,
                                         .cycle = 1.5f,
                                         .order = celebrationOrder,
                                         .overUi = true};
const BurstLook levelCompleteConfetti = {.sprite = "ui/particle/confetti",
                                         .count = 40,
                                         .laterBursts = {{0.4f, 30}},
                                         .speed = 7.0f,
                                         .size = 0.3f,
                                         .lifetime = 1.8f,
                                         .gravity = 6.0f,
                                         .cone = 25.0f,
                                         .cycle = 1.0f,
                                         .order = celebrationOrder,
                                         .overUi = true};

const BurstLook itemSparkle = [] {
    BurstLook look = girlSparkle();
    look.count = 0;
    look.rate = 6.0f;
    look.speed = 0.4f;
    look.radius = 0.35f;
    look.cycle = 2.0f;
    look.loop = true;
    look.playOnAwake = true;
    return look;
}();
const BurstLook clipBurst = [] {
    BurstLook look = girlSparkle();
    look.count = 18;
    look.speed = 2.5f;
    look.radius = 0.1f;
    look.cycle = 0.8f;
    return look;
}();
const BurstLook danceFire = {.color = {1.0f, 0.55f, 0.2f, 1.0f},
                             .count = 0,
                             .speed = 3.0f,
                             .size = 0.25f,
                             .lifetime = 1.0f,
                             .gravity = -1.0f,
                             .cone = 20.0f,
                             .rate = 40.0f,
                             .cycle = 1.0f,
                             .playOnAwake = true,
                             .order = 200};

const BurstLook menuSparkle = {.sprite = "ui/sparkle",
                               .count = 12,
                               .speed = 1.2f,
                               .size = 0.22f,
                               .lifetime = 1.2f,
                               .gravity = -0.4f,
                               .cycle = 0.3f,
                               .order = 0,
                               .colorOverLife = fadeAll};

} // namespace bursts

} // namespace content
