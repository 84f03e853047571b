/*
 * Turns text into tinted textures and draws them, reusing work from earlier frames. A draw picks a
 * pixel size from the text's recent sizes, lays the text out with the font of that size, then
 * fetches or renders one texture per line and copies it to the renderer. Fonts, line textures and
 * size histories all carry stamps from one frame counter, so beginFrame must run once per frame:
 * it advances the counter and evicts by age and budget. A pointer to a font or a rendered line
 * must not be kept across that call.
 */
#include "engine/backend/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Existence is tested by opening for reading, so a file that is there but cannot be read counts as
// missing.
bool fileExists(const std::string& path)
{
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    SDL_RWclose(file);
    return true;
}

// Byte length of the UTF-8 sequence starting with `lead`.
std::size_t utf8Length(unsigned char lead)
{
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xe) {
        return 3;
    }
    if ((lead >> 3) == 0x1e) {
        return 4;
    }
    // Stray continuation bytes and invalid leads count as one byte, so a caller stepping through
    // broken text still advances.
    return 1;
}

// Every single space separates, so "a  b" gives "a", "" and "b", and joining with spaces restores
// the double space. The `<=` lets a trailing space yield a final empty word.
std::vector<std::string> splitWords(std::string_view paragraph)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', at);
        if (space == std::string_view::npos) {
            space = paragraph.size();
        }
        words.emplace_back(paragraph.substr(at, space - at));
        at = space + 1;
    }
    return words;
}

// Frames a text's size must hold before it is rendered at that very size.
constexpr unsigned long long sizeHoldFrames = 4;
constexpr double sizeLadderStep = 1.12;
constexpr std::size_t sizesKeptPerText = 8;
// A text not drawn for two seconds forgets its sizes.
constexpr unsigned long long sizeHistoryFrames = 120;

// The smallest size of the ladder (8 px, then 12% steps) at or above `size`.
int ladderSizeFor(int size)
{
    // Only the result is rounded; the running step keeps its fraction. The ladder goes 8, 9, 10,
    // 11, 13, so a size of 12 gives 13, and anything below 8 gives 8.
    double step = 8.0;
    while (int(std::lround(step)) < size) {
        step *= sizeLadderStep;
    }
    return int(std::lround(step));
}

constexpr std::size_t fontsKept = 12;
constexpr unsigned long long fontIdleFrames = 60;
// Lines not drawn for two seconds (a scene that is gone) go even under the budget.
constexpr unsigned long long lineIdleFrames = 120;

} // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budgetBytes_(budgetBytes)
{
    // On failure both paths stay empty, which makes available() false and keeps font() from
    // opening anything.
    if (TTF_Init() != 0) {
        SDL_Log("Text is off: %s", TTF_GetError());
        return;
    }
    struct Face {
        const char* regular;
        const char* bold;
    };
    // Listed in order of preference: the first face whose regular file opens wins. A missing bold
    // file only costs the bold look, as the regular file stands in for it.
    for (const Face& face : {Face{"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
                                  "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
                             Face{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}}) {
        if (fileExists(face.regular)) {
            regularPath_ = face.regular;
            boldPath_ = fileExists(face.bold) ? face.bold : face.regular;
            break;
        }
    }
    if (regularPath_.empty()) {
        SDL_Log("Text is off: neither Comfortaa nor DejaVu Sans is installed");
    }
}

TextCache::~TextCache()
{
    for (auto& [key, line] : lines_) {
        SDL_DestroyTexture(line.texture);
    }
    for (auto& [key, open] : fonts_) {
        // Failed opens are stored as null entries, so there may be nothing to close.
        if (open.font != nullptr) {
            TTF_CloseFont(open.font);
        }
    }
    TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize, bool bold)
{
    if (!available()) {
        return nullptr;
    }
    // measure passes its size unclamped, so the limit is applied here, before the key is made.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_pair(pixelSize, bold);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.font;
    }
    TTF_Font* opened = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (opened == nullptr) {
        SDL_Log("Font could not be opened: %s", TTF_GetError());
    }
    // A failed open is stored too: later requests get the null from the map instead of trying the
    // file and logging again on each draw.
    fonts_[key] = OpenFont{opened, frame_};
    return opened;
}

float TextCache::lineWidth(TTF_Font* font, const std::string& line)
{
    int width = 0;
    if (!line.empty()) {
        TTF_SizeUTF8(font, line.c_str(), &width, nullptr);
    }
    return float(width);
}

// Splits at line breaks first, then fills each line with as many words as fit. Widths come from
// the font itself, so the result holds only for this size and weight. Without a font the layout
// has no lines, which draw takes as nothing to do.
TextCache::Layout TextCache::layout(std::string_view text, int pixelSize, bool bold, float wrapWidth)
{
    Layout result;
    TTF_Font* face = font(pixelSize, bold);
    if (face == nullptr) {
        return result;
    }
    result.lineSkip = TTF_FontLineSkip(face);
    auto addLine = [&](std::string line) {
        result.widths.push_back(lineWidth(face, line));
        result.width = std::max(result.width, result.widths.back());
        result.lines.push_back(std::move(line));
    };
    std::size_t at = 0;
    // `<=` keeps the empty line after a final break: "a\n" gives "a" and "". Empty text gives one
    // empty line.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view paragraph = text.substr(at, end - at);
        // Text with CR LF line ends would otherwise carry the CR into the measured and rendered
        // line.
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.remove_suffix(1);
        }
        // A paragraph that fits is taken whole, leading spaces included; word splitting would drop
        // those.
        if (wrapWidth <= 0.0f || lineWidth(face, std::string(paragraph)) <= wrapWidth) {
            addLine(std::string(paragraph));
        } else {
            std::string line;
            for (std::string& word : splitWords(paragraph)) {
                std::string candidate = line.empty() ? word : line + " " + word;
                if (lineWidth(face, candidate) <= wrapWidth) {
                    line = std::move(candidate);
                    continue;
                }
                // The word did not fit behind the current line, so that line is finished and the
                // word is tried on a fresh one.
                if (!line.empty()) {
                    addLine(std::move(line));
                    line.clear();
                }
                // A word too wide for a line of its own is broken between characters.
                while (lineWidth(face, word) > wrapWidth) {
                    // Finds the longest prefix that fits, moving by whole UTF-8 sequences. The
                    // `cut > 0` test accepts the first character even when it is wider than the
                    // line; without it nothing would be removed and the outer loop would never
                    // end. A sequence cut short at the end of the word can push `cut` past its
                    // size, which substr and erase clamp.
                    std::size_t cut = 0;
                    while (cut < word.size()) {
                        std::size_t next = cut + utf8Length(static_cast<unsigned char>(word[cut]));
                        if (cut > 0 && lineWidth(face, word.substr(0, next)) > wrapWidth) {
                            break;
                        }
                        cut = next;
                    }
                    addLine(word.substr(0, cut));
                    word.erase(0, cut);
                }
                // What is left fits, and the following words may still join it on the same line.
                line = std::move(word);
            }
            addLine(std::move(line));
        }
        at = end + 1;
    }
    // The last line counts with its full height, not the skip: 3 lines with a skip of 20 and a
    // font height of 18 make 2 * 20 + 18 = 58.
    result.height = int(result.lines.size() - 1) * result.lineSkip + TTF_FontHeight(face);
    return result;
}

// The key holds size, weight and text but no colour, so one texture serves every tint. The
// returned pointer refers to the map's own entry, which stays in place while other lines are
// added.
TextCache::Rendered* TextCache::rendered(int pixelSize, bool bold, const std::string& line)
{
    Key key{pixelSize, bold, line};
    auto found = lines_.find(key);
    if (found != lines_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }
    TTF_Font* face = font(pixelSize, bold);
    if (face == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        return nullptr;
    }
    ++linesRendered_;
    Rendered result;
    result.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    result.width = surface->w;
    result.height = surface->h;
    result.lastUsed = frame_;
    // Freed before the texture is checked, so the failure path releases the surface as well.
    SDL_FreeSurface(surface);
    if (result.texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(result.texture, SDL_BLENDMODE_BLEND);
    // beginFrame subtracts this same product when it evicts the line; the two must agree or the
    // budget drifts.
    bytes_ += std::size_t(result.width) * result.height * 4;
    return &(lines_[key] = result);
}

int TextCache::renderSize(std::string_view text, bool bold, int wanted)
{
    SizeHistory& history = sizes_[{bold, std::string(text)}];
    // Only the first draw of a text in a frame moves the history on; a second one in the same
    // frame must not mistake the first for the frame before.
    if (history.lastFrame != frame_) {
        history.drawnFrameBefore = history.lastFrame + 1 == frame_;
        history.lastFrame = frame_;
    }
    // A run survives if it was seen in this frame or the last one. Runs are kept per size because
    // the same text may be drawn at several sizes in one frame.
    std::erase_if(history.runs, [this](const SizeHistory::Run& run) { return run.last + 1 < frame_; });
    auto run = std::find_if(history.runs.begin(), history.runs.end(),
                            [&](const SizeHistory::Run& r) { return r.size == wanted; });
    if (run == history.runs.end()) {
        run = history.runs.insert(history.runs.end(), SizeHistory::Run{wanted, frame_, frame_});
    }
    run->last = frame_;
    // A size once rendered exactly is used again at once, even while the text is still changing
    // size.
    if (std::find(history.rendered.begin(), history.rendered.end(), wanted) != history.rendered.end()) {
        return wanted;
    }
    // Text just shown is rendered at its own size; so is text whose size has held.
    if (!history.drawnFrameBefore || frame_ - run->since + 1 >= sizeHoldFrames) {
        history.rendered.push_back(wanted);
        if (history.rendered.size() > sizesKeptPerText) {
            history.rendered.erase(history.rendered.begin());
        }
        return wanted;
    }
    return ladderSizeFor(wanted);
}

void TextCache::draw(std::string_view text, const TextStyle& style, const ScreenRect& box, Color color,
                     float scale, glm::vec2 origin)
{
    if (text.empty() || color.a <= 0.0f) {
        return;
    }
    int wanted = int(std::lround(style.fontSize * scale));
    int pixelSize = renderSize(text, style.bold, std::clamp(wanted, 1, 1000));
    // Output pixels drawn per rendered pixel: 1 at rest, a little under 1 while the size moves.
    float shrink = pixelSize > 0 ? float(std::clamp(wanted, 1, 1000)) / float(pixelSize) : 1.0f;
    // Layout works in rendered pixels, so the box width is divided by `shrink`. Wanted 12 rendered
    // at 13 gives 12/13, and a box 240 output pixels wide wraps at 260.
    Layout laid = layout(text, pixelSize, style.bold, style.wrap ? box.width * scale / shrink : 0.0f);
    if (laid.lines.empty()) {
        return;
    }
    // The alignment values run row by row: 5 gives column 2 and row 1, the middle right.
    int column = int(style.align) % 3; // left, centre, right
    int row = int(style.align) / 3;    // upper, middle, lower
    float blockHeight = laid.height * shrink / scale;
    float top = box.y;
    if (row == 1) {
        top = box.y + (box.height - blockHeight) * 0.5f;
    } else if (row == 2) {
        top = box.y + box.height - blockHeight;
    }
    auto channel = [](float value) { return Uint8(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    for (std::size_t i = 0; i < laid.lines.size(); ++i) {
        // Nothing to render, but the line keeps its place because `y` is computed from the index.
        if (laid.lines[i].empty()) {
            continue;
        }
        Rendered* line = rendered(pixelSize, style.bold, laid.lines[i]);
        if (line == nullptr) {
            continue;
        }
        float width = line->width * shrink / scale;
        float x = box.x;
        if (column == 1) {
            x = box.x + (box.width - width) * 0.5f;
        } else if (column == 2) {
            x = box.x + box.width - width;
        }
        float y = top + float(i) * laid.lineSkip * shrink / scale;
        // Whole output pixels keep glyph edges sharp; the extra hundredth survives SDL's truncation.
        SDL_FRect destination{origin.x + std::floor(x * scale), origin.y + std::floor(y * scale),
                              line->width * shrink + 0.01f, line->height * shrink + 0.01f};
        // The texture is shared by all draws of this line, so tint and alpha are set again before
        // every copy.
        SDL_SetTextureColorMod(line->texture, channel(color.r), channel(color.g), channel(color.b));
        SDL_SetTextureAlphaMod(line->texture, channel(color.a));
        SDL_RenderCopyF(renderer_, line->texture, nullptr, &destination);
    }
}

// Measures at the wanted size, never at a ladder step, and divides by the scale to return logical
// units. A text whose size is moving can therefore draw slightly differently from its measure.
glm::vec2 TextCache::measure(std::string_view text, const TextStyle& style, float wrapWidth, float scale)
{
    if (text.empty()) {
        return {0.0f, 0.0f};
    }
    Layout laid = layout(text, int(std::lround(style.fontSize * scale)), style.bold, wrapWidth * scale);
    return {laid.width / scale, laid.height / scale};
}

void TextCache::beginFrame()
{
    ++frame_;
    if (frame_ % 16 == 0) {
        std::erase_if(sizes_, [this](const auto& entry) { return entry.second.lastFrame + sizeHistoryFrames < frame_; });
    }
    // Sizes not used for a second, once more than a few are open (the rendered lines do not need them).
    if (fonts_.size() > fontsKept) {
        std::erase_if(fonts_, [this](auto& entry) {
            // Returning false keeps the entry; otherwise the font is closed here, since erasing
            // the entry alone would leak it.
            if (entry.second.lastUsed + fontIdleFrames >= frame_) {
                return false;
            }
            if (entry.second.font != nullptr) {
                TTF_CloseFont(entry.second.font);
            }
            return true;
        });
    }
    if (frame_ % 16 == 0) {
        std::erase_if(lines_, [this](auto& entry) {
            if (entry.second.lastUsed + lineIdleFrames >= frame_) {
                return false;
            }
            bytes_ -= std::size_t(entry.second.width) * entry.second.height * 4;
            SDL_DestroyTexture(entry.second.texture);
            return true;
        });
    }
    if (bytes_ <= budgetBytes_) {
        return;
    }
    std::vector<std::pair<unsigned long long, Key>> old;
    for (auto& [key, line] : lines_) {
        // Lines drawn in the frame just ended are spared even over budget, as they will probably
        // be needed again: at frame 100, a stamp of 99 stays and 98 may go.
        if (line.lastUsed + 1 < frame_) {
            old.emplace_back(line.lastUsed, key);
        }
    }
    std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [used, key] : old) {
        // Oldest first, and only until the total is back within the budget.
        if (bytes_ <= budgetBytes_) {
            break;
        }
        auto found = lines_.find(key);
        bytes_ -= std::size_t(found->second.width) * found->second.height * 4;
        SDL_DestroyTexture(found->second.texture);
        lines_.erase(found);
    }
}

} // namespace eng
