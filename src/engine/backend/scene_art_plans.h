#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The art each scene drew once it first showed sharp, in logical pixels, so the next visit can have it
// rasterised while the scene before it is still on screen. Kept in memory and, given a folder, one file
// a scene ("scene-<index>.txt", a line "id width height" a piece) for later starts. The game ships such
// files too (`shipped`), so even a first start with an empty cache knows what each scene shows.
class SceneArtPlans {
public:
    struct Piece {
        std::string id;
        float width = 0.0f;
        float height = 0.0f;
    };
    explicit SceneArtPlans(std::filesystem::path folder = {}, std::filesystem::path shipped = {});

    // The scene's art, read the first time from its file (the shipped one when this run's folder has
    // none); null when none was noted.
    const std::vector<Piece>* find(int scene);
    // Replaces the scene's art and writes its file (a failed write only loses the head start).
    void note(int scene, std::vector<Piece> pieces);

    // An art id as the game names its files ("girl/head"): the file names a path under the art folder,
    // so one read back from disk must not climb out of it or name anything else.
    static bool usableId(std::string_view id);

private:
    static std::filesystem::path fileOf(const std::filesystem::path& folder, int scene);
    static std::vector<Piece> read(const std::filesystem::path& folder, int scene);

    std::filesystem::path folder_;
    std::filesystem::path shipped_;
    std::map<int, std::vector<Piece>> plans_;
};

} // namespace eng
