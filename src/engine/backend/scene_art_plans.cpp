/*
 * Remembers which art pieces a scene drew, in memory and in small text files. A lookup reads the
 * scene's file on first use, falls back to the shipped folder and caches the answer; noting a
 * scene filters the list, replaces the file through a temporary one and updates the cache. Both
 * directions share the id check and the limit on pieces.
 */
#include "engine/backend/scene_art_plans.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace eng {

namespace {

constexpr std::size_t mostPieces = 4096;
constexpr float largestSide = 16384.0f;

} // namespace

SceneArtPlans::SceneArtPlans(std::filesystem::path folder, std::filesystem::path shipped)
    : folder_(std::move(folder)), shipped_(std::move(shipped))
{
}

bool SceneArtPlans::usableId(std::string_view id)
{
    // "girl/head" passes, while "girl//head" and "../head" do not. Refusing dots rules out parent
    // folders, and refusing spaces keeps the id a single field when read back.
    if (id.empty() || id.size() > 200 || id.front() == '/' || id.back() == '/' ||
        id.find("//") != std::string_view::npos) {
        return false;
    }
    for (char c : id) {
        bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '/';
        if (!plain) {
            return false;
        }
    }
    return true;
}

std::filesystem::path SceneArtPlans::fileOf(const std::filesystem::path& folder, int scene)
{
    return folder / ("scene-" + std::to_string(scene) + ".txt");
}

const std::vector<SceneArtPlans::Piece>* SceneArtPlans::find(int scene)
{
    auto found = plans_.find(scene);
    if (found == plans_.end()) {
        std::vector<Piece> pieces = read(folder_, scene);
        if (pieces.empty()) {
            pieces = read(shipped_, scene);
        }
        // An empty list is cached as well, so a scene without a file is not looked up on disk at
        // every call.
        found = plans_.emplace(scene, std::move(pieces)).first;
    }
    return found->second.empty() ? nullptr : &found->second;
}

// Lines that do not read as a piece are skipped: the file only ever saves time.
std::vector<SceneArtPlans::Piece> SceneArtPlans::read(const std::filesystem::path& folder, int scene)
{
    std::vector<Piece> pieces;
    if (folder.empty()) {
        return pieces;
    }
    std::ifstream in(fileOf(folder, scene));
    std::string line;
    while (pieces.size() < mostPieces && std::getline(in, line)) {
        std::istringstream fields(line);
        Piece piece;
        // A line such as "girl/head 0.5 80" is dropped because its width is below 1.
        if (fields >> piece.id >> piece.width >> piece.height && usableId(piece.id) && piece.width >= 1.0f &&
            piece.height >= 1.0f && piece.width <= largestSide && piece.height <= largestSide) {
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

void SceneArtPlans::note(int scene, std::vector<Piece> pieces)
{
    std::erase_if(pieces, [](const Piece& piece) { return !usableId(piece.id); });
    if (pieces.size() > mostPieces) {
        pieces.resize(mostPieces);
    }
    if (!folder_.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        std::filesystem::path file = fileOf(folder_, scene);
        std::filesystem::path temporary = file;
        temporary += ".new";
        {
            std::ofstream out(temporary, std::ios::trunc);
            for (const auto& piece : pieces) {
                out << piece.id << ' ' << piece.width << ' ' << piece.height << '\n';
            }
            out.close();
            if (!out) {
                // The previous file stays as it was when writing fails; this run still uses the
                // new list from memory.
                std::filesystem::remove(temporary, error);
                plans_[scene] = std::move(pieces);
                return;
            }
        }
        std::filesystem::rename(temporary, file, error);
    }
    plans_[scene] = std::move(pieces);
}

} // namespace eng
