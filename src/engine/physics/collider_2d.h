#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>
#include <vector>

class b2Body;

namespace eng {

// One convex piece of a collider's outline in its object's local space: a circle, or a convex
// polygon of at most 8 points.
struct ColliderPiece {
    bool circle = false;
    glm::vec2 center{0.0f};
    float radius = 0.0f;
    std::vector<glm::vec2> points;
    friend bool operator==(const ColliderPiece&, const ColliderPiece&) = default;
};

// A 2D collider on Box2D. Its outline is in the object's local space and follows the object's world
// position, rotation about z and lossy scale. A trigger reports overlaps (onTriggerStay on both
// objects, every physics step while they overlap) and never pushes; a solid collider takes part in
// the simulation when it or the other one belongs to a dynamic body (onCollisionEnter).
// Colliders on an object with a Rigidbody2D, or below one, move with that body; any other collider
// is a static body that is put where its object is at every physics step, so objects moved by code
// or by tweens take their colliders along. Fields may change at run time; the next step rebuilds.
// Polygons (boxes included) keep Box2D's skin of 0.01 units, so stacked boxes rest that far apart.
class Collider2D : public Component {
public:
    glm::vec2 offset{0.0f};
    bool isTrigger = false;
    float density = 1.0f;
    float friction = 0.4f;
    float bounciness = 0.0f;

    // The outline in the object's local space.
    virtual std::vector<ColliderPiece> pieces() const = 0;
    // Whether the world point lies inside, with the collider where its object is now.
    bool overlapPoint(glm::vec2 worldPoint);

protected:
    void onEnable() override;
    void onDisable() override;
};

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size{1.0f, 1.0f};
    std::vector<ColliderPiece> pieces() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    std::vector<ColliderPiece> pieces() const override;
};

// Any simple polygon (convex or not, any number of points, either winding); it is cut into convex
// pieces. Points are relative to the offset.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<glm::vec2> points;
    std::vector<ColliderPiece> pieces() const override;
};

enum class BodyType { Dynamic, Kinematic, Static };

// Makes its object (with the colliders on it and below it) a simulated body. Dynamic bodies fall with
// gravity and are pushed; their simulated pose is written back to the object after each step, and
// an object moved by code is teleported there. Kinematic bodies move by their velocity only. Setting
// `bodyType` to Static freezes the body where it is (the next step applies the change).
class Rigidbody2D : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1.0f;
    bool freezeRotation = false;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;

    // World units per second; before the first step they are kept and given to the body when it is made.
    glm::vec2 velocity() const;
    void setVelocity(glm::vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    bool isAwake() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2D;
    b2Body* body_ = nullptr;
    glm::vec2 pendingVelocity_{0.0f};
    float pendingAngularVelocity_ = 0.0f;
};

} // namespace eng
