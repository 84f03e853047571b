#pragma once

#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"

#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;

namespace eng {

constexpr std::uint32_t allLayers = 0xFFFFFFFFu;
// The bit of a layer number in a layer mask (layers are 0..31).
constexpr std::uint32_t layerBit(int layer)
{
    return 1u << (static_cast<unsigned>(layer) & 31u);
}

// Whether an object may still get this step's (or frame's) event reports: it exists and is active
// in the hierarchy.
bool receivesReports(const GameObject* object);

// The first collider a segment meets.
struct SegmentHit {
    GameObject* object = nullptr;
    glm::vec2 point{0.0f};
    float fraction = 0.0f; // along the segment, 0 at its start
};

// The 2D physics world on Box2D, stepped in the physics phase at the engine's fixed step.
//
// Each step: bodies are brought to their objects (static and kinematic ones, and dynamic ones that
// code moved, are teleported; changed outlines and body types are rebuilt), the world steps, dynamic
// and kinematic bodies write their poses back, and then the step's reports go out: first collision
// begins, then trigger stays. A trigger stay is our own overlap test, run every step over every pair
// of overlapping colliders of which at least one is a trigger, whatever their bodies (colliders of
// one body excepted); it is reported once per pair of objects per step. A collision begin is
// reported when two solid colliders start touching, at least one of them on a dynamic body, with
// the contact points (at least one). Both objects are told, each about the other, on every one of
// their components (disabled ones too, so a report can enable a behaviour). An object that is
// deactivated while the reports go out gets none of that step's remaining reports.
// Two objects interact only if the layer collision matrix lets their layers collide (all do by
// default); a changed layer applies at once.
class Physics2D : public Subsystem {
public:
    static Physics2D& of(Engine& engine);
    explicit Physics2D(Engine& engine);
    ~Physics2D() override;

    glm::vec2 gravity() const;
    void setGravity(glm::vec2 gravity);

    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    // Objects with a collider containing the point, top-most first: higher sorting order of the
    // object's SpriteRenderer (its own, else the first below it), then the later sprite; an object
    // without a sprite counts as order 0.
    std::vector<GameObject*> overlapPoint(glm::vec2 worldPoint, std::uint32_t layerMask = allLayers);
    GameObject* topmostAt(glm::vec2 worldPoint, std::uint32_t layerMask = allLayers);

    // Brings every body to its object now. The point queries above do it themselves; the two
    // queries below see the colliders as of the last sync, so that many of them can share one.
    void sync();

    // Colliders a query may count; null accepts every collider.
    using ColliderFilter = std::function<bool(const Collider2D&)>;
    // The nearest collider the segment enters (a segment starting inside a collider does not hit it).
    std::optional<SegmentHit> linecast(glm::vec2 from, glm::vec2 to, const ColliderFilter& filter = {});
    // The top-most object with a collider containing the point that the filter accepts.
    GameObject* pointHit(glm::vec2 worldPoint, const ColliderFilter& filter = {});

    void physicsStep(float step) override;
    void objectDestroyed(GameObject& object) override;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class Listener;
    class Filter;

    struct Body {
        Handle<GameObject> object;
        b2Body* body = nullptr;
        glm::vec3 writtenPose{0.0f}; // x, y, angle last written back to the object
        bool written = false;
        bool used = false;
    };
    struct ColliderState {
        Handle<Collider2D> collider;
        unsigned long long owner = 0; // serial of the object whose body holds the fixtures
        std::vector<b2Fixture*> fixtures;
        std::vector<ColliderPiece> builtPieces;
        glm::mat4 builtPlacement{1.0f};
        bool builtTrigger = false;
        glm::vec3 builtMaterial{0.0f};
        int builtLayer = 0;
    };
    struct PendingCollision {
        unsigned long long a = 0;
        unsigned long long b = 0;
        std::vector<glm::vec2> contacts;
    };

    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void addRigidbody(Rigidbody2D& rigidbody);
    void removeRigidbody(Rigidbody2D& rigidbody);

    Body& bodyFor(GameObject& owner, Rigidbody2D* rigidbody);
    void destroyFixtures(ColliderState& state);
    void buildFixtures(ColliderState& state, Body& body, const std::vector<ColliderPiece>& pieces,
                       const glm::mat4& placement);
    void syncBody(Body& body, Rigidbody2D* rigidbody);
    void writeBack();
    void reportCollisions(std::vector<PendingCollision> collisions);
    void reportTriggerStays();
    Collider2D* colliderOf(const b2Fixture* fixture) const;
    bool objectsInteract(const GameObject& a, const GameObject& b) const;
    static int sortingOrderOf(GameObject& object, unsigned long long& serial);

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::array<std::uint32_t, 32> layerMatrix_;
    std::map<unsigned long long, Body> bodies_;             // by owner object serial
    std::map<unsigned long long, ColliderState> colliders_; // by collider serial
    std::map<unsigned long long, Handle<Rigidbody2D>> rigidbodies_;
    std::map<std::pair<unsigned long long, unsigned long long>, int> touching_;
    std::vector<PendingCollision> pendingCollisions_;
};

} // namespace eng
