#include "engine/backend/svg_art.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

namespace eng {

namespace {

struct Attribute {
    std::string_view name;
    std::string_view value;
    std::size_t begin; // offset of the name in the text
    std::size_t end;   // offset just past the closing quote
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Numbers of a viewBox or a length ("0 0 100 50", "-10,-20 30 40", "216px").
std::vector<float> numbers(std::string_view text)
{
    std::vector<float> result;
    std::string copy(text);
    const char* at = copy.c_str();
    while (*at != '\0') {
        while (*at != '\0' && (isSpace(*at) || *at == ',')) {
            ++at;
        }
        if (*at == '\0') {
            break;
        }
        char* end = nullptr;
        float value = std::strtof(at, &end);
        if (end == at) {
            break;
        }
        result.push_back(value);
        at = end;
        while (*at != '\0' && std::isalpha(static_cast<unsigned char>(*at))) {
            ++at; // units such as px
        }
    }
    return result;
}

// Where the root element's tag starts ("<svg" followed by a space or '>'), if there is one.
std::optional<std::size_t> findRootTag(std::string_view text)
{
    std::size_t open = 0;
    while (true) {
        open = text.find("<svg", open);
        if (open == std::string_view::npos) {
            return std::nullopt;
        }
        if (open + 4 < text.size() && (isSpace(text[open + 4]) || text[open + 4] == '>')) {
            return open;
        }
        open += 4;
    }
}

void skipSpace(std::string_view text, std::size_t& at)
{
    while (at < text.size() && isSpace(text[at])) {
        ++at;
    }
}

// The root element's attributes and the offset of the '>' or '/' that closes its tag. Null when a
// value is unquoted or unclosed, or the tag never closes.
struct RootTag {
    std::vector<Attribute> attributes;
    std::size_t close = 0;
};

std::optional<RootTag> readRootTag(std::string_view text, std::size_t open)
{
    RootTag tag;
    std::size_t at = open + 4;
    while (at < text.size()) {
        skipSpace(text, at);
        if (at >= text.size()) {
            break;
        }
        if (text[at] == '>' || text[at] == '/') {
            tag.close = at;
            return tag;
        }
        std::size_t nameBegin = at;
        while (at < text.size() && text[at] != '=' && !isSpace(text[at]) && text[at] != '>') {
            ++at;
        }
        std::string_view name = text.substr(nameBegin, at - nameBegin);
        skipSpace(text, at);
        if (at >= text.size() || text[at] != '=') {
            continue; // an attribute without a value
        }
        ++at;
        skipSpace(text, at);
        if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) {
            return std::nullopt;
        }
        char quote = text[at];
        std::size_t valueEnd = text.find(quote, at + 1);
        if (valueEnd == std::string_view::npos) {
            return std::nullopt;
        }
        tag.attributes.push_back({name, text.substr(at + 1, valueEnd - at - 1), nameBegin, valueEnd + 1});
        at = valueEnd + 1;
    }
    return std::nullopt;
}

// The user-space rectangle the art covers: its viewBox, or else 0 0 width height. Null when neither
// gives a positive size.
struct ArtFrame {
    glm::vec2 origin{0.0f};
    glm::vec2 size{0.0f};
    bool fromViewBox = false;
};

std::optional<ArtFrame> readFrame(const std::vector<Attribute>& attributes)
{
    std::optional<std::vector<float>> viewBox;
    std::optional<float> width;
    std::optional<float> height;
    for (const auto& attribute : attributes) {
        auto values = numbers(attribute.value);
        if (attribute.name == "viewBox" && values.size() == 4) {
            viewBox = values;
        } else if (attribute.name == "width" && !values.empty()) {
            width = values[0];
        } else if (attribute.name == "height" && !values.empty()) {
            height = values[0];
        }
    }
    ArtFrame frame;
    if (viewBox) {
        frame.origin = {(*viewBox)[0], (*viewBox)[1]};
        frame.size = {(*viewBox)[2], (*viewBox)[3]};
        frame.fromViewBox = true;
    } else if (width && height) {
        frame.size = {*width, *height};
    }
    if (!(frame.size.x > 0.0f) || !(frame.size.y > 0.0f)) {
        return std::nullopt;
    }
    return frame;
}

// The text up to the root tag's close with the size attributes cut out, and a viewBox added when the
// art had none: without it the size attributes we replace would stop mapping user units to pixels.
std::string headWithoutSize(std::string_view text, const RootTag& tag, const ArtFrame& frame)
{
    std::string head;
    std::size_t copied = 0;
    for (const auto& attribute : tag.attributes) {
        if (attribute.name == "width" || attribute.name == "height" ||
            attribute.name == "preserveAspectRatio") {
            head.append(text.substr(copied, attribute.begin - copied));
            copied = attribute.end;
        }
    }
    head.append(text.substr(copied, tag.close - copied));
    if (!frame.fromViewBox) {
        head += " viewBox=\"0 0 " + std::to_string(frame.size.x) + " " + std::to_string(frame.size.y) + "\"";
    }
    return head;
}

} // namespace

std::optional<SvgArt> parseSvgArt(std::string_view text)
{
    auto open = findRootTag(text);
    if (!open) {
        return std::nullopt;
    }
    auto tag = readRootTag(text, *open);
    if (!tag) {
        return std::nullopt;
    }
    auto frame = readFrame(tag->attributes);
    if (!frame) {
        return std::nullopt;
    }
    SvgArt art;
    art.viewBoxSize = frame->size;
    art.metrics.sizeUnits = frame->size / 100.0f;
    art.metrics.pivot = -frame->origin / frame->size;
    art.head = headWithoutSize(text, *tag, *frame);
    art.tail = std::string(text.substr(tag->close));
    return art;
}

std::string SvgArt::sizedText(int width, int height) const
{
    std::string text;
    text.reserve(head.size() + tail.size() + 64);
    text += head;
    text += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
            "\" preserveAspectRatio=\"none\"";
    text += tail;
    return text;
}

} // namespace eng
