#include "engine/physics/box_collider_3d.h"
#include "engine/render/camera.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Raycast, HitsTheNearerOfTwoTurnedScaledBoxesAndNeverADisabledOne)
{
    Engine engine;
    GameObject* near = nullptr;
    {
        Engine::BuildScope scope(engine);
        GameObject& camera = engine.create("Main Camera");
        camera.setTag("MainCamera");
        camera.setPosition({0.0f, 0.0f, -10.0f});
        camera.add<Camera>();

        // Nearest of all, but switched off.
        GameObject& disabled = engine.create("Disabled");
        disabled.add<BoxCollider3D>().setEnabled(false);

        // Stretched along x and turned a quarter about y, so it reaches 1 unit towards the camera:
        // only an oriented, scaled box is entered at z = 4.
        near = &engine.create("Near");
        near->setPosition({0.0f, 0.0f, 5.0f});
        near->setLocalScale({2.0f, 1.0f, 1.0f});
        near->setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        near->add<BoxCollider3D>();

        // Off to the side: an axis-aligned box there would miss the ray, turned 45 degrees about z
        // its corner reaches across it.
        GameObject& far = engine.create("Far");
        far.setPosition({0.6f, 0.0f, 20.0f});
        far.setLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
        far.add<BoxCollider3D>();
    }
    const glm::vec3 origin{0.0f, 0.0f, -10.0f};
    const glm::vec3 forward{0.0f, 0.0f, 1.0f};

    auto hit = raycast(engine, origin, forward, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Near");
    EXPECT_NEAR(hit->distance, 14.0f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 4.0f, 1e-4f);

    auto fromScreen = raycastFromScreen(engine, Camera::screenSize * 0.5f, 100.0f);
    ASSERT_TRUE(fromScreen);
    EXPECT_EQ(fromScreen->object, near) << "the screen centre looks along the camera's forward axis";

    near->get<BoxCollider3D>()->setEnabled(false);
    hit = raycast(engine, origin, forward, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Far");
    EXPECT_NEAR(hit->distance, 29.5f, 1e-4f);
    EXPECT_FALSE(raycast(engine, origin, forward, 25.0f)) << "beyond the maximum distance";

    // A ray starting inside a box does not hit it.
    EXPECT_FALSE(raycast(engine, {0.6f, 0.0f, 20.0f}, forward, 100.0f));
    // A ray that passes beside the turned box misses it.
    EXPECT_FALSE(raycast(engine, {-0.2f, 0.0f, -10.0f}, forward, 100.0f));
}

} // namespace
} // namespace eng
