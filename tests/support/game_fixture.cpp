/*
 * Installs the game content on an engine and moves it in frames of fixed length, so time in a test
 * depends on the frame count and not on the wall clock.
 */
#include "support/game_fixture.h"

#include "content/game_content.h"

#include <cmath>
#include <stdexcept>

GameFixture::GameFixture() = default;
GameFixture::~GameFixture() = default;

void GameFixture::start()
{
    content::install(engine_, config_, {});
    engine_.scenes().load(0);
    frames(1);
}

void GameFixture::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        engine_.frame(frameTime);
    }
}

void GameFixture::advance(float seconds)
{
    // Rounds to the nearest frame: 0.99 s is 59.4 frames and runs 59.
    frames(static_cast<int>(std::lround(seconds / frameTime)));
}

eng::GameObject& GameFixture::object(const std::string& path)
{
    eng::GameObject* found = engine_.find(path);
    if (found == nullptr) {
        throw std::runtime_error("no object at " + path);
    }
    return *found;
}

eng::AudioClipRef silentClip(float seconds)
{
    auto made = std::make_shared<eng::AudioClip>();
    made->samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(made->sampleRate)), 0.0f);
    return made;
}
