/*
 * Mirrors game objects into a Box2D world, steps it and carries the outcome back. In a step,
 * sync() turns registered colliders and rigidbodies into fixtures and bodies, Box2D moves them,
 * writeBack() copies the new poses to the objects, and component hooks run last, fed by collisions
 * queued in the contact listener and by trigger overlaps polled afterwards. The maps are keyed by
 * serial and hold handles, so a component that is gone resolves to null instead of dangling. Point
 * queries and the line cast read the same world and translate fixtures back into objects.
 */
#include "engine/physics/physics_2d.h"

#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <set>

namespace eng {

namespace {

// Object poses read back through parent matrices differ from what was written by rounding only.
constexpr float poseTolerance = 1e-4f;
// Applied to each matrix element; a larger difference makes sync() rebuild the collider's
// fixtures.
constexpr float placementTolerance = 1e-5f;
// Smaller outlines than this are left out: Box2D would replace a degenerate polygon by a unit box.
constexpr float minimumArea = 1e-5f;
constexpr float minimumRadius = 1e-4f;
// With Box2D's usual slop of 0.005 this is 0.02 units; outline points closer together than that
// are merged.
constexpr float weldDistance = 4.0f * b2_linearSlop;

// World x, y and angle about z of an object.
glm::vec3 poseOf(const GameObject& object)
{
    glm::vec3 position = object.position();
    glm::vec3 right = object.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return {position.x, position.y, std::atan2(right.y, right.x)};
}

// The remainder wraps the difference into half a turn either way: 3.1 and -3.1 differ by 6.2,
// which wraps to about -0.083, so the result is 0.083 and not 6.2.
float angleBetween(float a, float b)
{
    return std::abs(std::remainder(a - b, 2.0f * glm::pi<float>()));
}

bool samePose(glm::vec3 a, glm::vec3 b)
{
    return std::abs(a.x - b.x) <= poseTolerance && std::abs(a.y - b.y) <= poseTolerance &&
           angleBetween(a.z, b.z) <= poseTolerance;
}

bool samePlacement(const glm::mat4& a, const glm::mat4& b)
{
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (std::abs(a[column][row] - b[column][row]) > placementTolerance) {
                return false;
            }
        }
    }
    return true;
}

// The collider object's placement in the frame of the body that holds it (which has no scale).
glm::mat4 placementIn(const GameObject& owner, const GameObject& object)
{
    // The frame holds the owner's position and angle but not its scale, so that scale stays in the
    // result: an owner scaled by 2 with a collider on itself gives a placement that scales by 2.
    glm::vec3 pose = poseOf(owner);
    glm::mat4 frame = glm::translate(glm::mat4(1.0f), glm::vec3(pose.x, pose.y, 0.0f));
    frame = glm::rotate(frame, pose.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return glm::inverse(frame) * object.worldMatrix();
}

glm::vec2 place(const glm::mat4& placement, glm::vec2 point)
{
    return glm::vec2(placement * glm::vec4(point, 0.0f, 1.0f));
}

// Values outside the enum end up static too, because the return after the switch catches whatever
// the cases leave.
b2BodyType box2dType(BodyType type)
{
    switch (type) {
    case BodyType::Dynamic:
        return b2_dynamicBody;
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        break;
    }
    return b2_staticBody;
}

// User data carries the collider's serial, not a pointer, so a fixture whose collider has been
// removed is simply not found in the map. The const_cast is there because GetUserData is not a
// const method.
unsigned long long serialOf(const b2Fixture* fixture)
{
    return static_cast<unsigned long long>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Gathers the fixtures first so that callers work on them after the query has ended; returning
// true keeps the query going.
struct Collector : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override
    {
        found.push_back(fixture);
        return true;
    }
};

// The fixtures whose boxes hold `point`, give or take Box2D's slop; each still wants its TestPoint.
std::vector<b2Fixture*> fixturesNear(b2World& world, b2Vec2 point)
{
    b2AABB box;
    box.lowerBound = point - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = point + b2Vec2(b2_linearSlop, b2_linearSlop);
    Collector candidates;
    world.QueryAABB(&candidates, box);
    return std::move(candidates.found);
}

} // namespace

// The two serials, smaller first, by value (std::minmax would hand back references to temporaries).
std::pair<unsigned long long, unsigned long long> orderedPair(unsigned long long a, unsigned long long b)
{
    return {std::min(a, b), std::max(a, b)};
}

// Accepts null so that a handle's get() can be passed straight in. Callers ask again between
// hooks, since a hook may destroy or deactivate either object.
bool receivesReports(const GameObject* object)
{
    return object != nullptr && !object->isDestroyed() && !object->destroyPending() &&
           object->activeInHierarchy();
}

// Box2D calls this while the world is locked, when bodies and fixtures may not be created or
// destroyed. It therefore only counts and queues; reportCollisions() calls the hooks after the
// step.
class Physics2D::Listener : public b2ContactListener {
public:
    explicit Listener(Physics2D& physics) : physics_(physics) {}

    void BeginContact(b2Contact* contact) override
    {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        // Triggers are left to reportTriggerStays(), which polls overlaps itself.
        if (a->IsSensor() || b->IsSensor()) {
            return;
        }
        auto key = orderedPair(serialOf(a), serialOf(b));
        // Counts touching fixture pairs per pair of colliders, since a collider cut into pieces
        // has several fixtures. If two pieces touch the same box, the count goes 1, 2 and one
        // collision is queued; it goes back 1, 0 as they part, and the next touch counts as new.
        if (++physics_.touching_[key] != 1) {
            return;
        }
        PendingCollision collision{serialOf(a), serialOf(b), {}};
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // The world manifold has room for two points, but only the first pointCount are filled in.
        int count = contact->GetManifold()->pointCount;
        for (int i = 0; i < count; ++i) {
            collision.contacts.emplace_back(manifold.points[i].x, manifold.points[i].y);
        }
        // Gives hooks at least one contact point: without manifold points, the middle between the
        // two body positions stands in.
        if (collision.contacts.empty()) {
            b2Vec2 middle = 0.5f * (a->GetBody()->GetPosition() + b->GetBody()->GetPosition());
            collision.contacts.emplace_back(middle.x, middle.y);
        }
        physics_.pendingCollisions_.push_back(std::move(collision));
    }

    // Also runs outside a step, when a touching fixture is destroyed or its body goes. Rebuilding
    // a collider therefore ends its contacts, and touching again afterwards is reported as a new
    // collision.
    void EndContact(b2Contact* contact) override
    {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (a->IsSensor() || b->IsSensor()) {
            return;
        }
        auto found = physics_.touching_.find(orderedPair(serialOf(a), serialOf(b)));
        if (found != physics_.touching_.end() && --found->second <= 0) {
            physics_.touching_.erase(found);
        }
    }

private:
    Physics2D& physics_;
};

// Replaces Box2D's category and mask bits with the layer matrix. A fixture whose collider no
// longer resolves collides with nothing.
class Physics2D::Filter : public b2ContactFilter {
public:
    explicit Filter(Physics2D& physics) : physics_(physics) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override
    {
        Collider2D* colliderA = physics_.colliderOf(a);
        Collider2D* colliderB = physics_.colliderOf(b);
        return colliderA != nullptr && colliderB != nullptr &&
               physics_.objectsInteract(colliderA->gameObject(), colliderB->gameObject());
    }

private:
    Physics2D& physics_;
};

Physics2D& Physics2D::of(Engine& engine)
{
    return engine.use<Physics2D>();
}

Physics2D::Physics2D(Engine& engine)
    : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<Listener>(*this)), filter_(std::make_unique<Filter>(*this))
{
    layerMatrix_.fill(allLayers);
    // The world keeps plain pointers to the listener and the filter, which is why the destructor
    // detaches them before it drops the world.
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
}

Physics2D::~Physics2D()
{
    // Rigidbodies may outlive the subsystem, and their body pointers would dangle once the world
    // is gone.
    for (auto& [serial, rigidbody] : rigidbodies_) {
        if (Rigidbody2D* body = rigidbody.get()) {
            body->body_ = nullptr;
        }
    }
    // The world's own teardown must not call back into a half-destroyed subsystem.
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
    world_.reset();
}

glm::vec2 Physics2D::gravity() const
{
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void Physics2D::setGravity(glm::vec2 gravity)
{
    world_->SetGravity(b2Vec2(gravity.x, gravity.y));
}

void Physics2D::setLayerCollision(int layerA, int layerB, bool collide)
{
    // The mask keeps the row index within 0 to 31. Both rows are changed, because layersCollide()
    // reads only the row of its first argument and must answer the same either way round.
    auto a = static_cast<std::size_t>(layerA & 31);
    auto b = static_cast<std::size_t>(layerB & 31);
    if (collide) {
        layerMatrix_[a] |= layerBit(layerB);
        layerMatrix_[b] |= layerBit(layerA);
    } else {
        layerMatrix_[a] &= ~layerBit(layerB);
        layerMatrix_[b] &= ~layerBit(layerA);
    }
    // Contacts keep the filter's earlier answer until they are flagged, so fixtures already near
    // each other need a refilter to notice the change.
    for (auto& [serial, state] : colliders_) {
        for (b2Fixture* fixture : state.fixtures) {
            fixture->Refilter();
        }
    }
}

bool Physics2D::layersCollide(int layerA, int layerB) const
{
    return (layerMatrix_[static_cast<std::size_t>(layerA & 31)] & layerBit(layerB)) != 0;
}

bool Physics2D::objectsInteract(const GameObject& a, const GameObject& b) const
{
    return layersCollide(a.layer(), b.layer());
}

Collider2D* Physics2D::colliderOf(const b2Fixture* fixture) const
{
    auto found = colliders_.find(serialOf(fixture));
    return found == colliders_.end() ? nullptr : found->second.collider.get();
}

// Only registers the collider; its fixtures are made by the next sync(), which sees that the empty
// state does not match.
void Physics2D::addCollider(Collider2D& collider)
{
    ColliderState state;
    state.collider = Handle<Collider2D>(collider);
    colliders_.emplace(collider.serial(), std::move(state));
}

void Physics2D::removeCollider(Collider2D& collider)
{
    auto found = colliders_.find(collider.serial());
    if (found == colliders_.end()) {
        return;
    }
    // The state holds the list of the collider's fixtures, so they have to be destroyed before it
    // is erased.
    destroyFixtures(found->second);
    colliders_.erase(found);
}

void Physics2D::addRigidbody(Rigidbody2D& rigidbody)
{
    rigidbodies_[rigidbody.serial()] = Handle<Rigidbody2D>(rigidbody);
}

// Copies the current velocities into the pending fields before letting go of the body, since
// bodyFor() reads them when it next ties the component to a body. The body stays in the world
// until the next sync(), which makes it static if a collider still claims it and destroys it
// otherwise.
void Physics2D::removeRigidbody(Rigidbody2D& rigidbody)
{
    if (rigidbody.body_ != nullptr) {
        rigidbody.pendingVelocity_ = rigidbody.velocity();
        rigidbody.pendingAngularVelocity_ = rigidbody.angularVelocity();
        rigidbody.body_ = nullptr;
    }
    rigidbodies_.erase(rigidbody.serial());
}

// Finds or creates the one body that belongs to the owner object and marks it used, which keeps it
// from being swept at the end of sync(). With no rigidbody the body is static.
Physics2D::Body& Physics2D::bodyFor(GameObject& owner, Rigidbody2D* rigidbody)
{
    Body& body = bodies_[owner.serial()];
    if (body.body == nullptr) {
        glm::vec3 pose = poseOf(owner);
        b2BodyDef definition;
        definition.type = rigidbody != nullptr ? box2dType(rigidbody->bodyType) : b2_staticBody;
        definition.position.Set(pose.x, pose.y);
        definition.angle = pose.z;
        body.body = world_->CreateBody(&definition);
        body.object = Handle<GameObject>(owner);
        // The body starts at the object's pose, so recording it as written keeps syncBody() from
        // taking the object for one moved by code.
        body.writtenPose = pose;
        body.written = true;
    }
    // True when the component has not been tied to this body yet. Pending spin is in degrees per
    // second and Box2D wants radians, so 180 becomes about 3.14.
    if (rigidbody != nullptr && rigidbody->body_ != body.body) {
        rigidbody->body_ = body.body;
        body.body->SetLinearVelocity(b2Vec2(rigidbody->pendingVelocity_.x, rigidbody->pendingVelocity_.y));
        body.body->SetAngularVelocity(glm::radians(rigidbody->pendingAngularVelocity_));
    }
    body.used = true;
    return body;
}

// Must run outside a world step, as Box2D does not allow fixtures to be destroyed while it is
// locked. Clearing the list drops the freed pointers, so a second call does nothing.
void Physics2D::destroyFixtures(ColliderState& state)
{
    for (b2Fixture* fixture : state.fixtures) {
        fixture->GetBody()->DestroyFixture(fixture);
    }
    state.fixtures.clear();
}

// Replaces the collider's fixtures with one per usable piece; pieces too small or degenerate are
// left out, so the list may end up shorter than `pieces` or empty. The caller makes sure that the
// state's handle still resolves.
void Physics2D::buildFixtures(ColliderState& state, Body& body, const std::vector<ColliderPiece>& pieces,
                              const glm::mat4& placement)
{
    Collider2D& collider = *state.collider;
    destroyFixtures(state);
    b2FixtureDef definition;
    definition.isSensor = collider.isTrigger;
    // A negative density would give the body negative mass, so it counts as zero.
    definition.density = std::max(collider.density, 0.0f);
    definition.friction = collider.friction;
    definition.restitution = collider.bounciness;
    definition.userData.pointer = static_cast<std::uintptr_t>(collider.serial());
    glm::vec2 axisX(placement[0]);
    glm::vec2 axisY(placement[1]);
    // A Box2D circle cannot become an ellipse, so the longer axis decides: a radius of 0.5 under a
    // scale of 2 by 3 becomes 1.5.
    float scale = std::max(glm::length(axisX), glm::length(axisY));
    for (const ColliderPiece& piece : pieces) {
        if (piece.circle) {
            b2CircleShape circle;
            glm::vec2 center = place(placement, piece.center);
            circle.m_p.Set(center.x, center.y);
            circle.m_radius = piece.radius * scale;
            if (circle.m_radius < minimumRadius) {
                continue;
            }
            // CreateFixture clones the shape, so the local one may go out of scope afterwards.
            definition.shape = &circle;
            state.fixtures.push_back(body.body->CreateFixture(&definition));
            continue;
        }
        std::vector<b2Vec2> points;
        for (glm::vec2 point : piece.points) {
            glm::vec2 placed = place(placement, point);
            // Merging happens after placement, so it works on the scaled outline. A box 1 wide and
            // 0.01 high has corners 0.01 apart, is left with two points and is then skipped below.
            bool welded = std::any_of(points.begin(), points.end(), [&](const b2Vec2& other) {
                return b2DistanceSquared(other, b2Vec2(placed.x, placed.y)) < weldDistance * weldDistance;
            });
            if (!welded) {
                points.emplace_back(placed.x, placed.y);
            }
        }
        if (points.size() < 3 || points.size() > b2_maxPolygonVertices) {
            continue;
        }
        float area = 0.0f;
        // Shoelace sum, twice the signed area: (0,0), (1,0), (0,1) add up to 1, so the area is
        // 0.5. The sign depends on the winding, which a mirroring scale flips, hence the absolute
        // value.
        for (std::size_t i = 0; i < points.size(); ++i) {
            area += b2Cross(points[i], points[(i + 1) % points.size()]);
        }
        if (std::abs(area) * 0.5f < minimumArea) {
            continue;
        }
        b2PolygonShape polygon;
        // Set computes the convex hull itself, so either winding will do.
        polygon.Set(points.data(), static_cast<int32>(points.size()));
        definition.shape = &polygon;
        state.fixtures.push_back(body.body->CreateFixture(&definition));
    }
    // Records what was built, even if no fixture came of it, so that sync() does not try again
    // until something changes. The material is stored as the component has it, not clamped;
    // otherwise a negative density would look changed at every sync.
    state.owner = body.object ? body.object->serial() : 0;
    state.builtPieces = pieces;
    state.builtPlacement = placement;
    state.builtTrigger = collider.isTrigger;
    state.builtMaterial = glm::vec3(collider.density, collider.friction, collider.bounciness);
    state.builtLayer = collider.gameObject().layer();
}

// Brings the body's type, settings and pose in line with its object. Without a rigidbody only the
// type, static, and the pose matter.
void Physics2D::syncBody(Body& body, Rigidbody2D* rigidbody)
{
    GameObject& object = *body.object;
    b2Body& b = *body.body;
    b2BodyType type = rigidbody != nullptr ? box2dType(rigidbody->bodyType) : b2_staticBody;
    if (b.GetType() != type) {
        b.SetType(type);
    }
    if (rigidbody != nullptr) {
        b.SetGravityScale(rigidbody->gravityScale);
        if (b.IsFixedRotation() != rigidbody->freezeRotation) {
            b.SetFixedRotation(rigidbody->freezeRotation);
        }
        b.SetLinearDamping(rigidbody->linearDamping);
        b.SetAngularDamping(rigidbody->angularDamping);
    }
    glm::vec3 pose = poseOf(object);
    // The object normally still has the pose last written. A difference beyond the tolerance means
    // that something else moved it, and the body is teleported there: with 2.0 written, reading
    // 2.00005 changes nothing, while 2.5 moves the body.
    if (!body.written || !samePose(pose, body.writtenPose)) {
        b.SetTransform(b2Vec2(pose.x, pose.y), pose.z);
        if (type != b2_staticBody) {
            // SetTransform does not wake a sleeping body, which would otherwise hang where it was
            // put.
            b.SetAwake(true);
        }
        body.writtenPose = pose;
        body.written = true;
    }
}

// Brings the world in line with the objects by mark and sweep: bodies are marked unused, active
// rigidbodies and colliders claim theirs, and what is left unclaimed is destroyed. Colliders come
// before the sweep, so that fixtures have moved to their new body before the old one goes.
void Physics2D::sync()
{
    for (auto& [serial, body] : bodies_) {
        body.used = false;
    }
    std::erase_if(rigidbodies_, [](const auto& entry) {
        const Rigidbody2D* rigidbody = entry.second.get();
        return rigidbody == nullptr || !rigidbody->isActiveAndEnabled();
    });
    // Rigidbodies claim bodies on their own, so one without a collider still falls and moves.
    for (auto& [serial, handle] : rigidbodies_) {
        bodyFor(handle->gameObject(), handle.get());
    }
    for (auto it = colliders_.begin(); it != colliders_.end();) {
        ColliderState& state = it->second;
        Collider2D* collider = state.collider.get();
        if (collider == nullptr || !collider->isActiveAndEnabled()) {
            destroyFixtures(state);
            it = colliders_.erase(it);
            continue;
        }
        GameObject& object = collider->gameObject();
        GameObject* owner = &object;
        Rigidbody2D* rigidbody = nullptr;
        // The nearest active rigidbody on the object or above it holds the collider; disabled ones
        // are passed over. If there is none, the object gets a static body of its own.
        for (GameObject* node = &object; node != nullptr; node = node->parent()) {
            if (auto* found = node->get<Rigidbody2D>(); found != nullptr && found->isActiveAndEnabled()) {
                owner = node;
                rigidbody = found;
                break;
            }
        }
        Body& body = bodyFor(*owner, rigidbody);
        glm::mat4 placement = placementIn(*owner, object);
        std::vector<ColliderPiece> pieces = collider->pieces();
        glm::vec3 material(collider->density, collider->friction, collider->bounciness);
        // Rebuilding ends contacts, so it happens only when the body, outline, placement, trigger
        // flag or material has changed. An owner of 0, set when a body was destroyed, matches no
        // live owner here and forces the rebuild.
        if (state.owner != owner->serial() || pieces != state.builtPieces ||
            !samePlacement(placement, state.builtPlacement) || collider->isTrigger != state.builtTrigger ||
            material != state.builtMaterial) {
            buildFixtures(state, body, pieces, placement);
        } else if (object.layer() != state.builtLayer) {
            state.builtLayer = object.layer();
            for (b2Fixture* fixture : state.fixtures) {
                fixture->Refilter();
            }
        }
        ++it;
    }
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        Body& body = it->second;
        GameObject* object = body.object.get();
        if (!body.used || object == nullptr) {
            // DestroyBody frees the fixtures on the body as well, so states that still list them
            // are emptied first.
            for (auto& [serial, state] : colliders_) {
                if (state.owner == it->first) {
                    destroyFixtures(state);
                    state.owner = 0;
                }
            }
            world_->DestroyBody(body.body);
            it = bodies_.erase(it);
            continue;
        }
        Rigidbody2D* rigidbody = nullptr;
        if (auto* found = object->get<Rigidbody2D>(); found != nullptr && found->isActiveAndEnabled()) {
            rigidbody = found;
        }
        syncBody(body, rigidbody);
        ++it;
    }
}

// Copies simulated poses to the objects. Static bodies are skipped, since they follow their
// objects and not the other way round.
void Physics2D::writeBack()
{
    for (auto& [serial, body] : bodies_) {
        GameObject* object = body.object.get();
        if (object == nullptr || body.body->GetType() == b2_staticBody) {
            continue;
        }
        b2Vec2 position = body.body->GetPosition();
        glm::vec3 pose(position.x, position.y, body.body->GetAngle());
        // Leaves resting objects alone. Slow motion is not lost, because writtenPose stays as it
        // was: at 0.00004 units a step the third step reaches 0.00012, passes the tolerance of
        // 0.0001 and is written.
        if (samePose(pose, body.writtenPose)) {
            continue;
        }
        glm::vec3 world = object->position();
        object->setPosition(glm::vec3(pose.x, pose.y, world.z));
        // The turn since the last write is applied about world z in front of the present rotation,
        // so a tilt about x or y survives: going from 0.5 to 0.7 adds a turn of 0.2.
        float turn = pose.z - body.writtenPose.z;
        if (angleBetween(pose.z, body.writtenPose.z) > 0.0f) {
            object->setRotation(glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f)) * object->rotation());
        }
        body.writtenPose = pose;
    }
}

// Poses are written back before the hooks run, so hooks see objects where the step left them. The
// 8 and 3 are Box2D's velocity and position iterations.
void Physics2D::physicsStep(float step)
{
    sync();
    pendingCollisions_.clear();
    world_->Step(step, 8, 3);
    writeBack();
    // The queue is moved out so that hooks cannot change the list being walked; the clear after it
    // puts the moved-from vector into a known state.
    reportCollisions(std::move(pendingCollisions_));
    pendingCollisions_.clear();
    reportTriggerStays();
}

namespace {

// Every component of `receiver` hears about `other`, while both stay reachable.
template <class Call>
void deliver(Engine& engine, GameObject& receiver, GameObject& other, const char* hook, const Call& call)
{
    Handle<GameObject> receiverHandle(receiver);
    Handle<GameObject> otherHandle(other);
    auto components = receiver.components();
    for (auto& component : components) {
        // Asked before each component, because the hook just called may have destroyed or
        // deactivated either object.
        if (!receivesReports(receiverHandle.get()) || !receivesReports(otherHandle.get())) {
            return;
        }
        if (component->isDestroyed()) {
            continue;
        }
        engine.dispatch(*component, hook, [&] { call(*component); });
    }
}

} // namespace

void Physics2D::reportCollisions(std::vector<PendingCollision> collisions)
{
    // Serials are looked up again for each entry, as a hook called for an earlier one may have
    // removed a collider. Both objects get the same contact points, A's components first; if those
    // leave either object unreachable, B hears nothing.
    for (auto& pending : collisions) {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        if (auto found = colliders_.find(pending.a); found != colliders_.end()) {
            a = found->second.collider.get();
        }
        if (auto found = colliders_.find(pending.b); found != colliders_.end()) {
            b = found->second.collider.get();
        }
        if (a == nullptr || b == nullptr) {
            continue;
        }
        Handle<GameObject> objectA(a->gameObject());
        Handle<GameObject> objectB(b->gameObject());
        if (!receivesReports(objectA.get()) || !receivesReports(objectB.get())) {
            continue;
        }
        Collision aboutB{objectB.get(), pending.contacts};
        deliver(engine_, *objectA, *objectB, "collision",
                [&](Component& component) { component.onCollisionEnter(aboutB); });
        if (!receivesReports(objectA.get()) || !receivesReports(objectB.get())) {
            continue;
        }
        Collision aboutA{objectA.get(), pending.contacts};
        deliver(engine_, *objectB, *objectA, "collision",
                [&](Component& component) { component.onCollisionEnter(aboutA); });
    }
}

// Polls overlaps because Box2D makes no contacts between two bodies when neither is dynamic, and
// triggers should report those too. Pairs are collected first and delivered afterwards, so hooks
// may add or remove colliders without disturbing the walk.
void Physics2D::reportTriggerStays()
{
    // Keyed by the serials of the objects, not the colliders, so two objects report once a step
    // even if both are triggers or several pieces overlap.
    std::set<std::pair<unsigned long long, unsigned long long>> seen;
    std::vector<std::pair<Handle<GameObject>, Handle<GameObject>>> overlaps;
    for (auto& [serial, state] : colliders_) {
        Collider2D* trigger = state.collider.get();
        if (trigger == nullptr || !trigger->isTrigger) {
            continue;
        }
        GameObject& object = trigger->gameObject();
        for (b2Fixture* fixture : state.fixtures) {
            b2AABB box;
            // Circles and polygons have a single child shape, hence the index 0 here and in the
            // overlap test.
            fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
            Collector candidates;
            world_->QueryAABB(&candidates, box);
            for (b2Fixture* candidate : candidates.found) {
                Collider2D* other = colliderOf(candidate);
                // Colliders on the same object, or held by the same body, do not report each
                // other.
                if (other == nullptr || &other->gameObject() == &object ||
                    candidate->GetBody() == fixture->GetBody()) {
                    continue;
                }
                GameObject& otherObject = other->gameObject();
                auto key = orderedPair(object.serial(), otherObject.serial());
                if (seen.contains(key) || !objectsInteract(object, otherObject)) {
                    continue;
                }
                // The query compares bounding boxes only, so the shapes themselves are tested
                // here. A miss leaves the key unseen, and another pair of pieces may still match.
                if (b2TestOverlap(fixture->GetShape(), 0, candidate->GetShape(), 0,
                                  fixture->GetBody()->GetTransform(), candidate->GetBody()->GetTransform())) {
                    seen.insert(key);
                    overlaps.emplace_back(Handle<GameObject>(object), Handle<GameObject>(otherObject));
                }
            }
        }
    }
    for (auto& pair : overlaps) {
        // Named, not bound: lambdas may not capture structured bindings before C++20's later compilers.
        Handle<GameObject>& first = pair.first;
        Handle<GameObject>& second = pair.second;
        if (!receivesReports(first.get()) || !receivesReports(second.get())) {
            continue;
        }
        deliver(engine_, *first, *second, "trigger stay",
                [&](Component& component) { component.onTriggerStay(*second); });
        if (!receivesReports(first.get()) || !receivesReports(second.get())) {
            continue;
        }
        deliver(engine_, *second, *first, "trigger stay",
                [&](Component& component) { component.onTriggerStay(*first); });
    }
}

// Returns the sorting order and sets `serial` as the tie-breaker. The object's own sprite goes
// before one found in its children; without a sprite the order is 0 and the object's serial is
// used.
int Physics2D::sortingOrderOf(GameObject& object, unsigned long long& serial)
{
    SpriteRenderer* sprite = object.get<SpriteRenderer>();
    if (sprite == nullptr) {
        sprite = object.getInChildren<SpriteRenderer>();
    }
    // Ties go the way the renderer draws them: the later sprite is on top.
    serial = sprite != nullptr ? sprite->serial() : object.serial();
    return sprite != nullptr ? sprite->sortingOrder : 0;
}

// Keeps the best hit while walking the candidates, by order and then serial. It does not sync, so
// it sees colliders as the last sync left them. An empty filter accepts everything.
GameObject* Physics2D::pointHit(glm::vec2 worldPoint, const ColliderFilter& filter)
{
    b2Vec2 point(worldPoint.x, worldPoint.y);
    GameObject* best = nullptr;
    int bestOrder = 0;
    unsigned long long bestSerial = 0;
    for (b2Fixture* fixture : fixturesNear(*world_, point)) {
        Collider2D* collider = colliderOf(fixture);
        if (collider == nullptr || !fixture->TestPoint(point) || (filter && !filter(*collider))) {
            continue;
        }
        GameObject& object = collider->gameObject();
        unsigned long long serial = 0;
        int order = sortingOrderOf(object, serial);
        if (best == nullptr || order > bestOrder || (order == bestOrder && serial > bestSerial)) {
            best = &object;
            bestOrder = order;
            bestSerial = serial;
        }
    }
    return best;
}

std::vector<GameObject*> Physics2D::overlapPoint(glm::vec2 worldPoint, std::uint32_t layerMask)
{
    // Objects may have moved since the last step, so the world is brought up to date first. As
    // this can rebuild fixtures, it must not be called while the world is stepping.
    sync();
    b2Vec2 point(worldPoint.x, worldPoint.y);
    struct Found {
        GameObject* object;
        int order;
        unsigned long long serial;
    };
    std::vector<Found> found;
    for (b2Fixture* fixture : fixturesNear(*world_, point)) {
        Collider2D* collider = colliderOf(fixture);
        if (collider == nullptr || !fixture->TestPoint(point)) {
            continue;
        }
        GameObject& object = collider->gameObject();
        if ((layerMask & layerBit(object.layer())) == 0 ||
            std::any_of(found.begin(), found.end(), [&](const Found& f) { return f.object == &object; })) {
            continue;
        }
        unsigned long long serial = 0;
        int order = sortingOrderOf(object, serial);
        found.push_back({&object, order, serial});
    }
    // Top-most first: order 1 with serial 9, order 2 with serial 3 and order 1 with serial 12 come
    // out as serials 3, 12, 9.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.order != b.order ? a.order > b.order : a.serial > b.serial;
    });
    std::vector<GameObject*> objects;
    for (auto& f : found) {
        objects.push_back(f.object);
    }
    return objects;
}

GameObject* Physics2D::topmostAt(glm::vec2 worldPoint, std::uint32_t layerMask)
{
    auto objects = overlapPoint(worldPoint, layerMask);
    return objects.empty() ? nullptr : objects.front();
}

// Finds the nearest accepted collider along the segment, in the world as the last sync left it.
// Box2D does not report a shape that already contains the start point.
std::optional<SegmentHit> Physics2D::linecast(glm::vec2 from, glm::vec2 to, const ColliderFilter& filter)
{
    // Box2D's ray cast needs a segment of some length.
    if (glm::distance(from, to) < 1e-6f) {
        return std::nullopt;
    }
    struct Nearest : b2RayCastCallback {
        Physics2D* physics = nullptr;
        const ColliderFilter* filter = nullptr;
        std::optional<SegmentHit> hit;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override
        {
            Collider2D* collider = physics->colliderOf(fixture);
            if (collider == nullptr || (*filter && !(*filter)(*collider))) {
                // A return of -1 ignores the fixture and leaves the ray's length alone.
                return -1.0f;
            }
            hit = SegmentHit{&collider->gameObject(), {point.x, point.y}, fraction};
            // Returning the fraction cuts the ray there, so later reports can only be nearer:
            // after hits at 0.6 and then 0.3, the one at 0.3 is kept.
            return fraction;
        }
    } nearest;
    nearest.physics = this;
    nearest.filter = &filter;
    world_->RayCast(&nearest, b2Vec2(from.x, from.y), b2Vec2(to.x, to.y));
    return nearest.hit;
}

// Removes the body of a destroyed object at once; an object that owns none needs nothing.
// Colliders below it may have fixtures on that body, so their states are emptied and get owner 0,
// which makes the next sync() build them anew if they are still active.
void Physics2D::objectDestroyed(GameObject& object)
{
    auto found = bodies_.find(object.serial());
    if (found == bodies_.end()) {
        return;
    }
    for (auto& [serial, state] : colliders_) {
        if (state.owner == found->first) {
            destroyFixtures(state);
            state.owner = 0;
        }
    }
    // Body pointers in rigidbodies are cleared before DestroyBody frees what they point to.
    for (auto& [serial, rigidbody] : rigidbodies_) {
        if (Rigidbody2D* body = rigidbody.get(); body != nullptr && body->body_ == found->second.body) {
            body->body_ = nullptr;
        }
    }
    world_->DestroyBody(found->second.body);
    bodies_.erase(found);
}

} // namespace eng
