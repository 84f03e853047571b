#pragma once

#include <SDL2/SDL.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The test art of tests/engine/render/fixtures.
const std::string kFixtures = std::string(TOVISNA_SOURCE_DIR) + "/tests/engine/render/fixtures";

// A software renderer on a surface: what the caches make their textures for.
struct SoftwareTarget {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    explicit SoftwareTarget(int width = 64, int height = 64)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface))
    {
    }
    ~SoftwareTarget()
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
};

// A folder of the running test's own, empty at the start and removed at the end.
struct ScratchDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("tovisna-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(::getpid()));
    ScratchDir() { std::filesystem::remove_all(path); }
    ~ScratchDir() { std::filesystem::remove_all(path); }
};
