/*
 * Puts chosen items and tints on the character, and turns a stored item number back into a choice
 * only if it fits its list.
 */
#include "game/character/look_record.h"

#include "engine/render/sprite_renderer.h"
#include "game/character/character_controller.h"

namespace game::look {

void applyItem(eng::GameObject& container, const SpriteList& list, int id)
{
    // Item 1 is index 0, so id 3 reads index 2. Widening before the subtraction keeps the smallest
    // int from overflowing.
    const eng::SpriteRef& sprite = eng::at(list, static_cast<long long>(id) - 1, container.name() + " items");
    for (auto& layer : container.children()) {
        if (auto* renderer = layer->get<eng::SpriteRenderer>()) {
            renderer->sprite = sprite;
        }
    }
}

void tintLegs(CharacterController& character, eng::Color color)
{
    for (auto* leg : {character.RightLeg.get(), character.LeftLeg.get()}) {
        if (leg == nullptr) {
            throw eng::Failure("The character's legs are not set");
        }
        for (auto* mesh : leg->getAllInChildren<eng::SpriteMesh>(true)) {
            mesh->color = color;
        }
    }
}

std::optional<int> storedItem(eng::Engine& engine, std::string_view key, std::size_t count)
{
    int value = engine.settings().getInt(key, -1);
    if (value == -1) {
        return std::nullopt;
    }
    // The test for values below 1 comes first, so the cast never sees a negative number. With 5
    // items, 0 and 6 are both refused.
    if (value < 1 || static_cast<std::size_t>(value) > count) {
        engine.log().error("Saved look: " + std::string(key) + " = " + std::to_string(value) +
                           " is not an item (1 to " + std::to_string(count) + "); skipped");
        return std::nullopt;
    }
    return value;
}

} // namespace game::look
