#include "engine/backend/svg_art.h"

#include <cctype>
#include <cstdlib>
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

} // namespace

std::optional<SvgArt> parseSvgArt(std::string_view text)
{
    std::size_t open = 0;
    while (true) {
        open = text.find("<svg", open);
        if (open == std::string_view::npos) {
            return std::nullopt;
        }
        if (open + 4 < text.size() && (isSpace(text[open + 4]) || text[open + 4] == '>')) {
            break;
        }
        open += 4;
    }
    std::vector<Attribute> attributes;
    std::size_t at = open + 4;
    std::size_t close = std::string_view::npos;
    while (at < text.size()) {
        while (at < text.size() && isSpace(text[at])) {
            ++at;
        }
        if (at >= text.size()) {
            break;
        }
        if (text[at] == '>' || text[at] == '/') {
            close = at;
            break;
        }
        std::size_t nameBegin = at;
        while (at < text.size() && text[at] != '=' && !isSpace(text[at]) && text[at] != '>') {
            ++at;
        }
        std::string_view name = text.substr(nameBegin, at - nameBegin);
        while (at < text.size() && isSpace(text[at])) {
            ++at;
        }
        if (at >= text.size() || text[at] != '=') {
            continue; // an attribute without a value
        }
        ++at;
        while (at < text.size() && isSpace(text[at])) {
            ++at;
        }
        if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) {
            return std::nullopt;
        }
        char quote = text[at];
        std::size_t valueEnd = text.find(quote, at + 1);
        if (valueEnd == std::string_view::npos) {
            return std::nullopt;
        }
        attributes.push_back({name, text.substr(at + 1, valueEnd - at - 1), nameBegin, valueEnd + 1});
        at = valueEnd + 1;
    }
    if (close == std::string_view::npos) {
        return std::nullopt;
    }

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
    glm::vec2 origin{0.0f};
    glm::vec2 size{0.0f};
    if (viewBox) {
        origin = {(*viewBox)[0], (*viewBox)[1]};
        size = {(*viewBox)[2], (*viewBox)[3]};
    } else if (width && height) {
        size = {*width, *height};
    }
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        return std::nullopt;
    }

    SvgArt art;
    art.viewBoxSize = size;
    art.metrics.sizeUnits = size / 100.0f;
    art.metrics.pivot = -origin / size;
    std::size_t copied = 0;
    for (const auto& attribute : attributes) {
        if (attribute.name == "width" || attribute.name == "height" ||
            attribute.name == "preserveAspectRatio") {
            art.head.append(text.substr(copied, attribute.begin - copied));
            copied = attribute.end;
        }
    }
    art.head.append(text.substr(copied, close - copied));
    if (!viewBox) {
        // Without a viewBox the size attributes we replace would stop mapping user units to pixels.
        art.head += " viewBox=\"0 0 " + std::to_string(size.x) + " " + std::to_string(size.y) + "\"";
    }
    art.tail = std::string(text.substr(close));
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
