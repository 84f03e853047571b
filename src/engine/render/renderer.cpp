/*
 * Runs a frame as an ordered list of named passes, and supplies the world and line passes itself.
 * Each pass draws through a wrapper that forwards to the real painter and notes whether anything
 * was drawn. The world pass gathers visible sprites, sorts them, places each through the camera,
 * applies the press scaling and records the result for later queries. The line pass gathers and
 * sorts in the same way, then projects the points to the screen. Both passes look up the main
 * camera afresh and draw nothing without one.
 */
#include "engine/render/renderer.h"

#include "engine/core/failure.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Turns the x axis by the rotation and takes its angle in the xy plane, which gives a result from
// -180 to 180 degrees.
float zDegrees(const glm::quat& rotation)
{
    glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(right.y, right.x));
}

// The turn of a world matrix's x axis, read after the drawn horizontal flip: under a mirrored parent
// a child's own turn runs the other way, which the chain of rotations alone does not show.
float zDegrees(const glm::mat4& world, bool flippedX)
{
    // A mirrored but unturned object has its x axis at (-1, 0), which would read as 180 degrees;
    // negating it gives 0, and the mirroring is left to the flip flag.
    glm::vec2 axis = glm::vec2(world[0]) * (flippedX ? -1.0f : 1.0f);
    return glm::degrees(std::atan2(axis.y, axis.x));
}

// One sprite to draw, in a form shared by SpriteRenderer and SpriteMesh. The pointers are borrowed
// from the live components and are used only within a single drawWorld call.
struct Candidate {
    int sortingOrder;
    unsigned long long serial;
    Component* component;
    const Sprite* sprite;
    Color color;
    bool flipX;
};

// The serial settles equal sorting orders. std::sort is not stable, so without it sprites of equal
// order could swap places.
bool drawnBefore(const Candidate& a, const Candidate& b)
{
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder < b.sortingOrder;
    }
    return a.serial < b.serial;
}

} // namespace

SpritePlacement placeSprite(const Camera& camera, const GameObject& object, const SpriteMetrics& metrics,
                            bool flipX)
{
    float ppu = camera.pixelsPerUnit();
    glm::vec3 scale = object.lossyScale();
    glm::mat4 world = object.worldMatrix();
    // The size stays positive because mirroring travels in the flip flags. A sprite 1 unit wide at
    // scale 2 and 192 pixels per unit is 384 pixels wide.
    glm::vec2 size = metrics.sizeUnits * glm::abs(glm::vec2(scale)) * ppu;
    SpritePlacement placement;
    // Two mirrorings cancel out: a sprite with flipX set under a negative x scale is drawn
    // unflipped.
    placement.flipX = flipX != (scale.x < 0.0f);
    placement.flipY = scale.y < 0.0f;
    placement.pivot = metrics.pivot;
    if (placement.flipX) {
        // The pivot is measured in the picture as drawn, so a pivot at 0.25 from the left moves to
        // 0.75 once flipped.
        placement.pivot.x = 1.0f - placement.pivot.x;
    }
    if (placement.flipY) {
        placement.pivot.y = 1.0f - placement.pivot.y;
    }
    glm::vec2 anchor = camera.worldToScreen(glm::vec3(world[3]));
    // Places the top-left corner so that the pivot lands exactly on the object's position on
    // screen.
    placement.rect = {anchor.x - placement.pivot.x * size.x, anchor.y - placement.pivot.y * size.y, size.x,
                      size.y};
    // Only the scale's sign is passed here, not placement.flipX: the sprite's own flip is not part
    // of the world matrix, so counting it would turn the sprite by 180 degrees.
    float degrees = zDegrees(world, scale.x < 0.0f) - zDegrees(camera.gameObject().rotation());
    // Keep exact zero for unrotated objects: painters take a cheaper path for them.
    placement.rotationDegrees = std::abs(degrees) < 1e-4f ? 0.0f : degrees;
    return placement;
}

namespace {

// Hands a pass's drawing on to the painter and notes whether it drew anything.
class NotingPainter : public Painter {
public:
    explicit NotingPainter(Painter& painter) : painter_(painter) {}
    bool drew = false;

    glm::ivec2 screenSize() const override { return painter_.screenSize(); }
    std::optional<SpriteMetrics> metrics(const Sprite& sprite) override { return painter_.metrics(sprite); }
    void beginFrame(Color background) override { painter_.beginFrame(background); }
    void endFrame() override { painter_.endFrame(); }
    std::shared_ptr<RgbImage> captureScreen() override { return painter_.captureScreen(); }
    void drawSprite(const Sprite& sprite, const ScreenRect& destination, Color tint, float rotationDegrees,
                    glm::vec2 pivot, bool flipX, bool flipY) override
    {
        drew = true;
        painter_.drawSprite(sprite, destination, tint, rotationDegrees, pivot, flipX, flipY);
    }
    void drawSpriteAdditive(const Sprite& sprite, const ScreenRect& destination, Color tint,
                            float rotationDegrees) override
    {
        drew = true;
        // Forwarded as the same call rather than left to the base class, whose fallback would draw
        // a plain sprite and bypass the wrapped painter's own additive drawing. drawStretched is
        // forwarded for the same reason.
        painter_.drawSpriteAdditive(sprite, destination, tint, rotationDegrees);
    }
    void drawStretched(const Sprite& sprite, glm::vec2 rasterSize, const ScreenRect& destination, Color tint,
                       float rotationDegrees, bool additive) override
    {
        drew = true;
        painter_.drawStretched(sprite, rasterSize, destination, tint, rotationDegrees, additive);
    }
    void fillRect(const ScreenRect& rect, Color color) override
    {
        drew = true;
        painter_.fillRect(rect, color);
    }
    void drawText(std::string_view text, const TextStyle& style, const ScreenRect& box, Color color) override
    {
        drew = true;
        painter_.drawText(text, style, box, color);
    }
    glm::vec2 measureText(std::string_view text, const TextStyle& style, float wrapWidth) override
    {
        return painter_.measureText(text, style, wrapWidth);
    }
    void drawLine(std::span<const glm::vec2> points, float width, Color color) override
    {
        drew = true;
        painter_.drawLine(points, width, color);
    }

private:
    // Borrowed; the wrapper lives for one pass and must not outlive the painter.
    Painter& painter_;
};

} // namespace

Renderer& Renderer::of(Engine& engine)
{
    return engine.use<Renderer>();
}

Renderer::Renderer(Engine& engine) : engine_(engine)
{
    // The callbacks capture this, so the renderer has to stay at one address for as long as the
    // passes exist.
    addPass(0, "world", [this](Painter& painter) { drawWorld(painter); });
    addPass(50, "lines", [this](Painter& painter) { drawLines(painter); });
}

void Renderer::addPass(int order, std::string name, std::function<void(Painter&)> draw)
{
    // upper_bound finds the first pass with a greater order, so a new pass of order 50 goes after
    // an existing 50 and before a 100.
    auto after = std::upper_bound(passes_.begin(), passes_.end(), order,
                                  [](int value, const Pass& pass) { return value < pass.order; });
    passes_.insert(after, Pass{order, std::move(name), std::move(draw)});
}

void Renderer::removePass(const std::string& name)
{
    std::erase_if(passes_, [&](const Pass& pass) { return pass.name == name; });
}

void Renderer::render()
{
    if (painter_ == nullptr) {
        return;
    }
    Camera* camera = Camera::main(engine_);
    painter_->beginFrame(camera != nullptr ? camera->background : Color{0.0f, 0.0f, 0.0f, 1.0f});
    drewInLastFrame_.clear();
    // A pass may add or remove passes while drawing; walk a copy.
    std::vector<Pass> passes = passes_;
    for (auto& pass : passes) {
        if (std::find(leftOut_.begin(), leftOut_.end(), pass.name) != leftOut_.end()) {
            continue;
        }
        // A new wrapper for each pass keeps the drew flag from carrying over. It is read after the
        // guarded call, so a pass that fails after drawing something still counts as having drawn.
        NotingPainter noting(*painter_);
        guarded(engine_.log(), "Renderer " + pass.name + " pass", [&] { pass.draw(noting); });
        if (noting.drew) {
            drewInLastFrame_.push_back(pass.name);
        }
    }
    // Outside the loop and guarded separately, so the frame is still ended after a pass has
    // failed.
    guarded(engine_.log(), "Renderer end of frame", [&] { painter_->endFrame(); });
}

bool Renderer::drewInLastFrame(const std::string& pass) const
{
    return std::find(drewInLastFrame_.begin(), drewInLastFrame_.end(), pass) != drewInLastFrame_.end();
}

void Renderer::setPressFeedback(GameObject* object, float factor)
{
    pressed_ = object;
    pressFactor_ = factor;
}

void Renderer::drawWorld(Painter& painter)
{
    // Cleared before the camera check, so a frame without a camera leaves an empty list rather
    // than the previous frame's sprites.
    worldDraws_.clear();
    Camera* camera = Camera::main(engine_);
    if (camera == nullptr) {
        return;
    }
    std::vector<Candidate> candidates;
    engine_.forEachObject(
        [&](GameObject& object) {
            if (!object.activeInHierarchy() || !camera->draws(object.layer())) {
                return;
            }
            for (auto& component : object.components()) {
                if (!component->isActiveAndEnabled() || component->isDestroyed()) {
                    continue;
                }
                if (auto* sprite = dynamic_cast<SpriteRenderer*>(component.get())) {
                    if (sprite->sprite) {
                        candidates.push_back({sprite->sortingOrder, sprite->serial(), sprite,
                                              sprite->sprite.get(), sprite->color, sprite->flipX});
                    }
                } else if (auto* mesh = dynamic_cast<SpriteMesh*>(component.get())) {
                    if (mesh->sprite) {
                        // A SpriteMesh enters with flipX false, so only a negative scale can
                        // mirror it.
                        candidates.push_back({mesh->sortingOrder, mesh->serial(), mesh, mesh->sprite.get(),
                                              mesh->color, false});
                    }
                }
            }
        },
        false);
    std::sort(candidates.begin(), candidates.end(), drawnBefore);
    // With a factor of 1, or no object behind the handle, pressed is null and underPressed answers
    // false without walking the parents.
    GameObject* pressed = pressFactor_ != 1.0f ? pressed_.get() : nullptr;
    glm::vec2 pressedAt = pressed != nullptr ? camera->worldToScreen(pressed->position()) : glm::vec2(0.0f);
    auto underPressed = [pressed](const GameObject& object) {
        // Climbs from the object to its root, so the pressed object matches itself and all its
        // descendants.
        for (const GameObject* at = &object; pressed != nullptr && at != nullptr; at = at->parent()) {
            if (at == pressed) {
                return true;
            }
        }
        return false;
    };
    for (const auto& candidate : candidates) {
        auto metrics = painter.metrics(*candidate.sprite);
        // A sprite without metrics has no known size, so it is neither drawn nor recorded in
        // worldDraws_.
        if (!metrics) {
            continue;
        }
        SpritePlacement placement =
            placeSprite(*camera, candidate.component->gameObject(), *metrics, candidate.flipX);
        if (underPressed(candidate.component->gameObject())) {
            ScreenRect& rect = placement.rect;
            // Scales the rectangle about the pressed object's screen position. With that at x 500
            // and a factor of 0.9, a rectangle from 400 to 600 becomes 410 to 590. The pivot is a
            // fraction of the rectangle and needs no change.
            rect = {pressedAt.x + (rect.x - pressedAt.x) * pressFactor_,
                    pressedAt.y + (rect.y - pressedAt.y) * pressFactor_, rect.width * pressFactor_,
                    rect.height * pressFactor_};
        }
        painter.drawSprite(*candidate.sprite, placement.rect, candidate.color, placement.rotationDegrees,
                           placement.pivot, placement.flipX, placement.flipY);
        // Appended in drawing order with the press scaling included, so the record matches what
        // was on screen.
        worldDraws_.push_back({Handle<Component>(candidate.component), placement, candidate.sortingOrder});
    }
}

void Renderer::drawLines(Painter& painter)
{
    Camera* camera = Camera::main(engine_);
    if (camera == nullptr) {
        return;
    }
    std::vector<LineRenderer*> lines;
    engine_.forEachObject(
        [&](GameObject& object) {
            if (!object.activeInHierarchy() || !camera->draws(object.layer())) {
                return;
            }
            for (auto& component : object.components()) {
                auto* line = dynamic_cast<LineRenderer*>(component.get());
                // A polyline needs two points to have a segment, so shorter ones are dropped
                // before sorting.
                if (line != nullptr && line->isActiveAndEnabled() && !line->isDestroyed() &&
                    line->points.size() >= 2) {
                    lines.push_back(line);
                }
            }
        },
        false);
    std::sort(lines.begin(), lines.end(), [](const LineRenderer* a, const LineRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        return a->serial() < b->serial();
    });
    std::vector<glm::vec2> screen;
    for (LineRenderer* line : lines) {
        glm::mat4 toWorld = line->useWorldSpace ? glm::mat4(1.0f) : line->gameObject().worldMatrix();
        // The width is a single number, so the x scale alone thickens a local-space line; abs
        // keeps it positive under mirroring.
        float widthScale = line->useWorldSpace ? 1.0f : std::abs(line->gameObject().lossyScale().x);
        screen.clear();
        for (const glm::vec3& point : line->points) {
            // Local points go through the object's matrix first; world-space points meet the
            // identity and pass unchanged.
            screen.push_back(camera->worldToScreen(glm::vec3(toWorld * glm::vec4(point, 1.0f))));
        }
        // The painter receives a view of the screen buffer, which is cleared and refilled for the
        // next line.
        painter.drawLine(screen, line->width * widthScale * camera->pixelsPerUnit(), line->color);
    }
}

} // namespace eng
