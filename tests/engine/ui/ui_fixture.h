#pragma once

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/object_touches.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "recording_painter.h"

#include <string>

namespace uitest {

// The engine with input, world touches, the UI and a recording painter, a main camera at the origin
// (5 world units from centre to top: 192 screen pixels per unit) and an event system.
struct UiFixture {
    eng::Engine engine;
    RecordingPainter painter;
    eng::Input& input = eng::Input::of(engine);
    eng::ObjectTouches& touches = eng::ObjectTouches::of(engine);
    eng::UiSystem& ui = eng::UiSystem::of(engine);
    eng::EventSystem* events = nullptr;

    UiFixture()
    {
        eng::Renderer::of(engine).setPainter(&painter);
        eng::Engine::BuildScope scope(engine);
        auto& camera = engine.create("Main Camera");
        camera.setTag("MainCamera");
        camera.setLocalPosition({0.0f, 0.0f, -10.0f});
        camera.add<eng::Camera>();
        events = &engine.create("EventSystem").add<eng::EventSystem>();
    }

    void frame() { engine.frame(1.0f / 60.0f); }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    void tap(glm::vec2 at)
    {
        input.pointerDown(at);
        frame();
        input.pointerUp(at);
        frame();
    }

    eng::GameObject& canvas(const std::string& name, int sortingOrder = 0)
    {
        auto& object = engine.create(name);
        object.add<eng::Canvas>().sortingOrder = sortingOrder;
        return object;
    }
    // A fixed-size element centred `offset` canvas pixels (y up) from the middle of its parent.
    eng::GameObject& element(const std::string& name, eng::GameObject& parent, glm::vec2 offset,
                             glm::vec2 size)
    {
        auto& object = engine.create(name, &parent);
        object.add<eng::RectTransform>().place({0.5f, 0.5f}, offset, size);
        return object;
    }
    eng::Image& image(const std::string& name, eng::GameObject& parent, glm::vec2 offset, glm::vec2 size)
    {
        auto& object = element(name, parent, offset, size);
        auto& picture = object.add<eng::Image>();
        picture.sprite = eng::spriteAsset("ui/" + name);
        return picture;
    }
};

// Screen point of a canvas offset from the screen's centre (y up).
inline glm::vec2 screenAt(glm::vec2 offset)
{
    return {540.0f + offset.x, 960.0f - offset.y};
}

} // namespace uitest
