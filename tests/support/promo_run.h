#pragma once

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "support/promo_http_server.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A promoted app as a test descriptor lists it.
struct PromoApp {
    std::string title;
    std::string icon; // a path on the test server
    std::string id;
};

// The engine on a 1/60 s clock with the platform services the promo components use, a fresh data
// folder, a short HTTP timeout and the test server. The class-wide update flags start false.
class PromoRun {
public:
    static constexpr const char* runningApp = "com.tovisna.salon";

    PromoRun();
    ~PromoRun();

    eng::Engine engine;
    PromoHttpServer server;
    std::filesystem::path folder;

    // An active object carrying T and, for the panels, the image it shows; its fields set.
    template <class T> T& add(const std::string& descriptorPath, bool active = true);

    void frames(int count);
    // Runs frames (sleeping a little between them, for the server) until `done` or the wall-clock bound.
    bool runUntil(const std::function<bool()>& done, double wallSeconds = 15.0);
    // Runs `seconds` of game time, sleeping between frames so that loopback requests can finish.
    void advance(double seconds);
    // Runs until no HTTP request is in flight and a further half second has passed.
    void settle();

    std::string descriptor(int version, const std::vector<PromoApp>& apps) const;
    void serveDescriptor(const std::string& path, int version, const std::vector<PromoApp>& apps);
    std::string read(const std::string& file) const;
    bool exists(const std::string& file) const;
    void write(const std::string& file, const std::string& bytes) const;
    int logged(const std::string& text) { return engine.log().count(text); }
};

// A small PNG of one colour (the colour tells the icons apart).
std::string pngOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int size = 8);
// The red channel of a sprite's first pixel, or -1 without a texture.
int redOf(const std::shared_ptr<const eng::Sprite>& sprite);
