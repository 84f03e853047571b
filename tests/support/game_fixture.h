#pragma once

#include "content/config.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

#include <string>

// The real game on a fixed 1/60 s clock with the null backend and an in-memory settings store.
class GameFixture {
public:
    static constexpr float frameTime = 1.0f / 60.0f;

    GameFixture();
    ~GameFixture();

    eng::Engine& engine() { return engine_; }
    eng::SettingsStore& settings() { return engine_.settings(); }
    // Installs the content and runs the first frame (scene 0 is built in it).
    void start();
    void frames(int count);
    // Advances by whole frames covering `seconds`.
    void advance(float seconds);
    int activeScene() { return engine_.scenes().activeIndex(); }
    eng::GameObject& object(const std::string& path);
    bool logged(const std::string& text) { return engine_.log().contains(text); }

private:
    eng::Engine engine_;
    content::Config config_;
};

// A clip of silence `seconds` long, for scenes whose sounds only have to last.
eng::AudioClipRef silentClip(float seconds);
