/*
 * Describes 2D colliders as shapes Box2D accepts, and passes body velocities to and from it. Each
 * collider yields pieces, a circle or convex counter-clockwise polygons, with its offset added but
 * the object's transform not applied. Outlines that are concave or have too many corners are split
 * up. Colliders and rigidbodies register with the physics subsystem when enabled and leave it when
 * disabled. A rigidbody's velocities live in its Box2D body while it has one, and in pending
 * fields otherwise.
 */
#include "engine/physics/collider_2d.h"

#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace eng {

namespace {

// Box2D's limit on the corners of one polygon shape; larger outlines must be split.
constexpr std::size_t maxPiecePoints = b2_maxPolygonVertices;

// Positive when b points counter-clockwise of a, negative when clockwise, zero when they are
// parallel.
float cross(glm::vec2 a, glm::vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum, with the modulo closing the outline: positive for counter-clockwise corners,
// negative for clockwise. The unit square gives 1 or -1.
float signedArea(const std::vector<glm::vec2>& polygon)
{
    float area = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        area += cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    return area * 0.5f;
}

// Counter-clockwise and with no reflex corner (collinear corners allowed).
bool convexCcw(const std::vector<glm::vec2>& polygon)
{
    std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        glm::vec2 a = polygon[i];
        glm::vec2 b = polygon[(i + 1) % n];
        glm::vec2 c = polygon[(i + 2) % n];
        if (cross(b - a, c - b) < 0.0f) {
            return false;
        }
    }
    return true;
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a corner that merely
// touches a candidate ear blocks it.
bool insideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c)
{
    return cross(b - a, p - a) >= 0.0f && cross(c - b, p - b) >= 0.0f && cross(a - c, p - c) >= 0.0f;
}

ColliderPiece polygonPiece(std::vector<glm::vec2> points)
{
    ColliderPiece piece;
    piece.points = std::move(points);
    return piece;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<ColliderPiece> triangulate(std::vector<glm::vec2> polygon)
{
    std::vector<ColliderPiece> triangles;
    while (polygon.size() > 3) {
        std::size_t n = polygon.size();
        bool clipped = false;
        // Clips one ear per pass and then starts over, since the erase shifts the indices. Each
        // pass removes one corner, so n corners give at most n - 2 triangles.
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            glm::vec2 a = polygon[(i + n - 1) % n];
            glm::vec2 b = polygon[i];
            glm::vec2 c = polygon[(i + 1) % n];
            // A reflex or straight corner is no ear.
            if (cross(b - a, c - b) <= 0.0f) {
                continue;
            }
            bool empty = true;
            // The ear may be cut only if no other corner lies in it. In the L (0,0), (2,0), (2,1),
            // (1,1), (1,2), (0,2), the corner (0,0) is refused because (1,1) lies on the line from
            // (0,2) to (2,0); (2,0) is cut first.
            for (std::size_t j = 0; j < n && empty; ++j) {
                if (j != i && j != (i + n - 1) % n && j != (i + 1) % n &&
                    insideTriangle(polygon[j], a, b, c)) {
                    empty = false;
                }
            }
            if (empty) {
                triangles.push_back(polygonPiece({a, b, c}));
                polygon.erase(polygon.begin() + static_cast<long>(i));
                clipped = true;
            }
        }
        if (!clipped) {
            // Self-intersecting or degenerate outline: drop a corner rather than loop forever.
            polygon.erase(polygon.begin());
        }
    }
    // The last three corners can be collinear, and a triangle without area is left out.
    if (polygon.size() == 3 && signedArea(polygon) > 0.0f) {
        triangles.push_back(polygonPiece(polygon));
    }
    return triangles;
}

} // namespace

bool Collider2D::overlapPoint(glm::vec2 worldPoint)
{
    if (!isActiveAndEnabled()) {
        return false;
    }
    auto& physics = Physics2D::of(engine());
    // Must come before the query, which reads the physics subsystem's state.
    physics.sync();
    Collider2D* self = this;
    // The filter accepts this collider alone, so another one covering the same point does not hide
    // it.
    return physics.pointHit(worldPoint, [self](const Collider2D& collider) { return &collider == self; }) !=
           nullptr;
}

void Collider2D::onEnable()
{
    Physics2D::of(engine()).addCollider(*this);
}

void Collider2D::onDisable()
{
    // The subsystem lookup may yield null, in which case there is nothing to leave.
    if (auto* physics = engine().subsystem<Physics2D>()) {
        physics->removeCollider(*this);
    }
}

std::vector<ColliderPiece> BoxCollider2D::pieces() const
{
    // The absolute value keeps the corners counter-clockwise when one size component is negative.
    glm::vec2 half = glm::abs(size) * 0.5f;
    return {polygonPiece({offset + glm::vec2(-half.x, -half.y), offset + glm::vec2(half.x, -half.y),
                          offset + glm::vec2(half.x, half.y), offset + glm::vec2(-half.x, half.y)})};
}

std::vector<ColliderPiece> CircleCollider2D::pieces() const
{
    ColliderPiece piece;
    piece.circle = true;
    piece.center = offset;
    piece.radius = std::abs(radius);
    return {piece};
}

std::vector<ColliderPiece> PolygonCollider2D::pieces() const
{
    if (points.size() < 3) {
        return {};
    }
    std::vector<glm::vec2> polygon;
    polygon.reserve(points.size());
    for (glm::vec2 point : points) {
        polygon.push_back(point + offset);
    }
    // Both the convexity test and the ear clipping expect counter-clockwise corners, so a
    // clockwise outline is reversed first.
    if (signedArea(polygon) < 0.0f) {
        std::reverse(polygon.begin(), polygon.end());
    }
    if (!convexCcw(polygon)) {
        return triangulate(std::move(polygon));
    }
    if (polygon.size() <= maxPiecePoints) {
        return {polygonPiece(std::move(polygon))};
    }
    // A large convex outline: a fan of pieces sharing the first point.
    std::vector<ColliderPiece> fan;
    // Each piece takes the first point and up to maxPiecePoints - 1 more, and the next starts on
    // the last point of the one before, so no gap is left. With a limit of 8, ten points give 0 to
    // 7, then 0, 7, 8, 9.
    for (std::size_t start = 1; start + 1 < polygon.size(); start += maxPiecePoints - 2) {
        std::vector<glm::vec2> piece{polygon.front()};
        for (std::size_t i = start; i < polygon.size() && piece.size() < maxPiecePoints; ++i) {
            piece.push_back(polygon[i]);
        }
        fan.push_back(polygonPiece(std::move(piece)));
    }
    return fan;
}

glm::vec2 Rigidbody2D::velocity() const
{
    if (body_ != nullptr) {
        b2Vec2 v = body_->GetLinearVelocity();
        return {v.x, v.y};
    }
    return pendingVelocity_;
}

// With a body the velocity goes straight to it and pendingVelocity_ is left alone; without one it
// is only stored.
void Rigidbody2D::setVelocity(glm::vec2 velocity)
{
    if (body_ != nullptr) {
        body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
        // Box2D wakes a body by itself only for a nonzero velocity; this covers zero too.
        body_->SetAwake(true);
        return;
    }
    pendingVelocity_ = velocity;
}

float Rigidbody2D::angularVelocity() const
{
    if (body_ != nullptr) {
        return glm::degrees(body_->GetAngularVelocity());
    }
    return pendingAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond)
{
    if (body_ != nullptr) {
        // Box2D works in radians, while this interface and the pending value use degrees: 180 is
        // passed on as pi.
        body_->SetAngularVelocity(glm::radians(degreesPerSecond));
        body_->SetAwake(true);
        return;
    }
    pendingAngularVelocity_ = degreesPerSecond;
}

// Without a body this is false, whatever velocity is pending.
bool Rigidbody2D::isAwake() const
{
    return body_ != nullptr && body_->IsAwake();
}

void Rigidbody2D::onEnable()
{
    Physics2D::of(engine()).addRigidbody(*this);
}

void Rigidbody2D::onDisable()
{
    if (auto* physics = engine().subsystem<Physics2D>()) {
        physics->removeRigidbody(*this);
    }
}

} // namespace eng
