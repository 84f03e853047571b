#include "harness/script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>

#include "engine/core/types.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "harness/dump.h"
#include "harness/platform_commands.h"

namespace harness {

namespace {

int parseInt(const std::string& text, const std::string& what)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument(what + " must be a whole number, not '" + text + "'");
    }
    return value;
}

float parseFloat(const std::string& text, const std::string& what)
{
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        throw std::invalid_argument(what + " must be a number, not '" + text + "'");
    }
    return value;
}

bool parseBool(const std::string& text, const std::string& what)
{
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    throw std::invalid_argument(what + " must be true or false, not '" + text + "'");
}

void expectCount(const std::vector<std::string>& words, std::size_t minimum, std::size_t maximum,
                 const std::string& usage)
{
    if (words.size() < minimum || words.size() > maximum) {
        throw std::invalid_argument("usage: " + usage);
    }
}

std::string joinFrom(const std::vector<std::string>& words, std::size_t first)
{
    std::string text;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (i > first) {
            text += ' ';
        }
        text += words[i];
    }
    return text;
}

} // namespace

std::vector<std::string> splitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::string current;
    bool quoted = false;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                current += '\n';
                ++i;
            } else if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                current += line[++i];
            } else {
                current += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord) {
                words.push_back(current);
                current.clear();
                inWord = false;
            }
        } else {
            current += c;
            inWord = true;
        }
    }
    if (quoted) {
        throw std::invalid_argument("a quoted text is not closed");
    }
    if (inWord) {
        words.push_back(current);
    }
    return words;
}

ScriptRunner::ScriptRunner(std::filesystem::path dataDir, content::Config config, std::filesystem::path outputDir,
                           ScriptHooks hooks)
    : dataDir_(std::move(dataDir)), config_(std::move(config)), outputDir_(std::move(outputDir)),
      hooks_(std::move(hooks))
{
}

ScriptResult ScriptRunner::runFile(const std::filesystem::path& script)
{
    std::ifstream in(script);
    if (!in) {
        std::cerr << script.string() << ": cannot read the script\n";
        return ScriptResult{2, {"cannot read " + script.string()}};
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return run(lines);
}

ScriptResult ScriptRunner::run(const std::vector<std::string>& lines)
{
    host_ = std::make_unique<GameHost>(dataDir_, config_);
    if (onHostCreated) {
        onHostCreated(*host_);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lineNumber_ = static_cast<int>(i) + 1;
        std::string line = lines[i];
        auto hash = line.find('#');
        // A '#' inside quotes is text, not a comment.
        if (hash != std::string::npos && std::count(line.begin(), line.begin() + hash, '"') % 2 == 0) {
            line = line.substr(0, hash);
        }
        try {
            auto words = splitWords(line);
            if (words.empty()) {
                continue;
            }
            execute(words, line);
        } catch (const std::invalid_argument& error) {
            std::string message = "line " + std::to_string(lineNumber_) + ": " + error.what();
            std::cerr << message << "\n";
            return ScriptResult{2, {message}};
        } catch (const std::exception& error) {
            std::string message = "line " + std::to_string(lineNumber_) + ": " + error.what();
            std::cerr << message << "\n";
            return ScriptResult{2, {message}};
        }
    }
    ScriptResult result;
    result.failures = failures_;
    result.exitCode = failures_.empty() ? 0 : 1;
    return result;
}

void ScriptRunner::fail(const std::string& message)
{
    std::string text = "line " + std::to_string(lineNumber_) + ": " + message;
    std::cerr << text << "\n";
    failures_.push_back(text);
}

void ScriptRunner::requireStarted(const std::string& command)
{
    if (!host_->started()) {
        throw std::invalid_argument("'" + command + "' needs the game running: put it after 'start'");
    }
}

void ScriptRunner::advance(int frames)
{
    for (int i = 0; i < frames; ++i) {
        host_->frame(frameTime);
    }
}

eng::GameObject& ScriptRunner::object(const std::string& path)
{
    eng::GameObject* found = host_->engine().find(path);
    if (found == nullptr) {
        throw std::runtime_error("no object at '" + path + "'");
    }
    return *found;
}

eng::Component& ScriptRunner::firstComponent(const std::string& type)
{
    const eng::TypeInfo* info = eng::TypeRegistry::global().find(type);
    if (info == nullptr) {
        throw std::invalid_argument("unknown component type '" + type + "'");
    }
    eng::Component* active = nullptr;
    eng::Component* any = nullptr;
    host_->engine().forEachObject([&](eng::GameObject& object) {
        for (auto& component : object.components()) {
            if (component->isDestroyed() || !info->isInstance(*component)) {
                continue;
            }
            if (any == nullptr) {
                any = component.get();
            }
            if (active == nullptr && object.activeInHierarchy()) {
                active = component.get();
            }
        }
    });
    eng::Component* chosen = active != nullptr ? active : any;
    if (chosen == nullptr) {
        throw std::runtime_error("no live " + type + " in the game");
    }
    return *chosen;
}

std::filesystem::path ScriptRunner::outputPath(const std::string& name) const
{
    std::filesystem::path path(name);
    if (path.is_relative()) {
        path = outputDir_ / path;
    }
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return path;
}

void ScriptRunner::execute(const std::vector<std::string>& words, const std::string& line)
{
    const std::string& command = words[0];
    eng::Engine& engine = host_->engine();

    if (isPlatformCommand(words)) {
        std::string failure;
        if (!runPlatformCommand(engine, words, failure)) {
            fail(failure);
        }
        return;
    }

    if (command == "setting") {
        expectCount(words, 3, 3, "setting KEY VALUE");
        engine.settings().setInt(words[1], parseInt(words[2], "VALUE"));
    } else if (command == "config") {
        if (host_->started()) {
            throw std::invalid_argument("'config' prepares the run: put it before 'start'");
        }
        if (words.size() < 3) {
            throw std::invalid_argument("usage: config KEY VALUE");
        }
        host_->config().set(words[1], joinFrom(words, 2));
    } else if (command == "seed") {
        expectCount(words, 2, 2, "seed N");
        engine.random().seed(static_cast<std::uint64_t>(parseInt(words[1], "N")));
    } else if (command == "start") {
        expectCount(words, 1, 1, "start");
        if (host_->started()) {
            throw std::invalid_argument("the game is already started");
        }
        host_->start();
    } else if (command == "wait") {
        expectCount(words, 2, 2, "wait SECONDS");
        requireStarted(command);
        float seconds = parseFloat(words[1], "SECONDS");
        advance(static_cast<int>(std::lround(seconds / frameTime)));
    } else if (command == "frames") {
        expectCount(words, 2, 2, "frames N");
        requireStarted(command);
        advance(parseInt(words[1], "N"));
    } else if (command == "tap") {
        expectCount(words, 2, 2, "tap PATH");
        requireStarted(command);
        eng::GameObject* target = engine.find(words[1]);
        if (target == nullptr) {
            fail("tap " + words[1] + ": no such object");
            return;
        }
        std::string why = "this run cannot tap objects";
        std::optional<glm::vec2> point = hooks_.tapPoint ? hooks_.tapPoint(*target, why) : std::nullopt;
        if (!point) {
            fail("tap " + words[1] + ": " + why);
            return;
        }
        auto& input = eng::Input::of(engine);
        input.pointerDown(*point);
        advance(1);
        input.pointerUp(*point);
        advance(1);
    } else if (command == "drag") {
        if (words.size() != 6 || words[2] != "to" || words[4] != "over") {
            throw std::invalid_argument("usage: drag PATH to PATH over SECONDS");
        }
        requireStarted(command);
        float seconds = parseFloat(words[5], "SECONDS");
        std::string why = "this run cannot tap objects";
        eng::GameObject* from = engine.find(words[1]);
        eng::GameObject* to = engine.find(words[3]);
        if (from == nullptr || to == nullptr) {
            fail("drag: no object at '" + (from == nullptr ? words[1] : words[3]) + "'");
            return;
        }
        auto start = hooks_.tapPoint ? hooks_.tapPoint(*from, why) : std::nullopt;
        if (!start) {
            fail("drag from " + words[1] + ": " + why);
            return;
        }
        std::string ignored;
        auto end = hooks_.tapPoint(*to, ignored);
        if (!end) {
            fail("drag to " + words[3] + ": " + ignored);
            return;
        }
        auto& input = eng::Input::of(engine);
        int frames = std::max(1, static_cast<int>(std::lround(seconds / frameTime)));
        input.pointerDown(*start);
        advance(1);
        for (int i = 1; i <= frames; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(frames);
            input.pointerMove(*start + (*end - *start) * t);
            advance(1);
        }
        input.pointerUp(*end);
        advance(1);
    } else if (command == "back") {
        expectCount(words, 1, 1, "back");
        requireStarted(command);
        eng::Input::of(engine).backKeyReleased();
        advance(1);
    } else if (command == "invoke") {
        if (words.size() < 3) {
            throw std::invalid_argument("usage: invoke COMPONENT OPERATION [ARGS...]");
        }
        requireStarted(command);
        eng::Component& component = firstComponent(words[1]);
        const eng::Operation* operation = component.typeInfo()->find(words[2]);
        if (operation == nullptr) {
            throw std::invalid_argument(words[1] + " has no operation '" + words[2] + "'");
        }
        if (operation->args.size() != words.size() - 3) {
            throw std::invalid_argument(words[1] + "." + words[2] + " takes " +
                                        std::to_string(operation->args.size()) + " arguments");
        }
        std::vector<eng::Value> values;
        for (std::size_t i = 0; i < operation->args.size(); ++i) {
            const std::string& word = words[i + 3];
            switch (operation->args[i]) {
            case eng::ArgKind::Int:
                values.emplace_back(parseInt(word, "argument " + std::to_string(i + 1)));
                break;
            case eng::ArgKind::Float:
                values.emplace_back(parseFloat(word, "argument " + std::to_string(i + 1)));
                break;
            case eng::ArgKind::String:
                values.emplace_back(word);
                break;
            case eng::ArgKind::Object:
            case eng::ArgKind::Component:
                values.emplace_back(eng::Handle<eng::GameObject>(&object(word)));
                break;
            }
        }
        engine.dispatch(component, words[2], [&] { eng::callOperation(component, *operation, values); });
    } else if (command == "set") {
        expectCount(words, 4, 4, "set COMPONENT FIELD VALUE");
        requireStarted(command);
        eng::Component& component = firstComponent(words[1]);
        const eng::Field* field = component.typeInfo()->findField(words[2]);
        if (field == nullptr) {
            throw std::invalid_argument(words[1] + " has no field '" + words[2] + "'");
        }
        eng::Value current = field->get(component);
        if (std::holds_alternative<std::string>(current)) {
            field->set(component, eng::Value(words[3]));
        } else if (std::holds_alternative<float>(current)) {
            field->set(component, eng::Value(parseFloat(words[3], "VALUE")));
        } else {
            field->set(component, eng::Value(parseInt(words[3], "VALUE")));
        }
    } else if (command == "screenshot") {
        expectCount(words, 2, 2, "screenshot FILE");
        requireStarted(command);
        if (!hooks_.screenshot) {
            fail("screenshot: this run has no renderer");
            return;
        }
        if (auto error = hooks_.screenshot(outputPath(words[1]))) {
            fail("screenshot " + words[1] + ": " + *error);
        }
    } else if (command == "dump") {
        expectCount(words, 2, 2, "dump FILE");
        requireStarted(command);
        std::ofstream out(outputPath(words[1]));
        out << dumpState(engine).dump(2) << "\n";
        if (!out) {
            fail("dump " + words[1] + ": cannot write the file");
        }
    } else if (command == "expect") {
        if (words.size() < 2) {
            throw std::invalid_argument("usage: expect WHAT ...");
        }
        const std::string& what = words[1];
        if (what == "scene") {
            expectCount(words, 3, 3, "expect scene INDEX|NAME");
            requireStarted(line);
            int index = engine.scenes().activeIndex();
            const std::string& name = engine.scenes().activeName();
            bool numeric = !words[2].empty() && std::all_of(words[2].begin(), words[2].end(), ::isdigit);
            bool held = numeric ? index == parseInt(words[2], "INDEX") : name == words[2];
            if (!held) {
                fail("expected scene " + words[2] + ", the game shows scene " + std::to_string(index) + " (" +
                     name + ")");
            }
        } else if (what == "setting") {
            expectCount(words, 4, 4, "expect setting KEY VALUE|absent");
            bool present = engine.settings().hasKey(words[2]);
            if (words[3] == "absent") {
                if (present) {
                    fail("expected no setting " + words[2] + ", it holds " +
                         std::to_string(engine.settings().getInt(words[2])));
                }
            } else {
                int expected = parseInt(words[3], "VALUE");
                if (!present) {
                    fail("expected setting " + words[2] + " = " + words[3] + ", it is absent");
                } else if (engine.settings().getInt(words[2]) != expected) {
                    fail("expected setting " + words[2] + " = " + words[3] + ", it holds " +
                         std::to_string(engine.settings().getInt(words[2])));
                }
            }
        } else if (what == "active") {
            expectCount(words, 4, 4, "expect active PATH true|false");
            requireStarted(line);
            bool expected = parseBool(words[3], "the state");
            eng::GameObject* found = engine.find(words[2]);
            if (found == nullptr) {
                fail("expected " + words[2] + " to be " + words[3] + ", there is no such object");
            } else if (found->activeInHierarchy() != expected) {
                fail("expected " + words[2] + " active " + words[3] + ", it is " +
                     (found->activeInHierarchy() ? "active" : "inactive"));
            }
        } else if (what == "active-self") {
            expectCount(words, 4, 4, "expect active-self PATH true|false");
            requireStarted(line);
            bool expected = parseBool(words[3], "the state");
            eng::GameObject* found = engine.find(words[2]);
            if (found == nullptr) {
                fail("expected " + words[2] + "'s own flag " + words[3] + ", there is no such object");
            } else if (found->activeSelf() != expected) {
                fail("expected " + words[2] + "'s own active flag " + words[3] + ", it is " +
                     (found->activeSelf() ? "true" : "false"));
            }
        } else if (what == "log-containing" || what == "no-log-containing") {
            if (words.size() < 3) {
                throw std::invalid_argument("usage: expect " + what + " TEXT");
            }
            std::string text = joinFrom(words, 2);
            bool seen = std::any_of(engine.log().lines().begin(), engine.log().lines().end(),
                                    [&](const eng::LogLine& l) { return l.text.find(text) != std::string::npos; });
            if (what == "log-containing" && !seen) {
                fail("expected a log line containing \"" + text + "\"");
            } else if (what == "no-log-containing" && seen) {
                fail("expected no log line containing \"" + text + "\"");
            }
        } else if (what == "text" || what == "image") {
            expectCount(words, 4, 4, "expect " + what + " PATH " + (what == "text" ? "TEXT" : "ID"));
            requireStarted(line);
            eng::GameObject* found = engine.find(words[2]);
            std::string shown = "(no such object)";
            if (found != nullptr && what == "text") {
                auto* label = found->get<eng::Text>();
                shown = label != nullptr ? label->text : "(no text)";
            } else if (found != nullptr) {
                auto* picture = found->get<eng::Image>();
                shown = picture == nullptr ? "(no image)" : picture->sprite ? picture->sprite->id : "(no sprite)";
            }
            if (shown != words[3]) {
                fail("expected " + words[2] + " to show \"" + words[3] + "\", it shows \"" + shown + "\"");
            }
        } else if (what == "log" || what == "no-log") {
            if (words.size() < 3) {
                throw std::invalid_argument("usage: expect " + what + " TEXT");
            }
            std::string text = joinFrom(words, 2);
            bool seen = engine.log().contains(text);
            if (what == "log" && !seen) {
                fail("expected the log line \"" + text + "\"");
            } else if (what == "no-log" && seen) {
                fail("expected no log line \"" + text + "\"");
            }
        } else if (what == "file") {
            expectCount(words, 3, 3, "expect file RELATIVE_PATH");
            if (!std::filesystem::exists(host_->dataDir() / words[2])) {
                fail("expected the file " + words[2] + " in the data folder");
            }
        } else if (what == "sprite") {
            expectCount(words, 4, 4, "expect sprite PATH ID");
            requireStarted(line);
            eng::GameObject* found = engine.find(words[2]);
            auto* renderer = found != nullptr ? found->get<eng::SpriteRenderer>() : nullptr;
            std::string shown = renderer == nullptr ? "(no sprite renderer)"
                                : renderer->sprite  ? renderer->sprite->id
                                                    : "(no sprite)";
            if (shown != words[3]) {
                fail("expected " + words[2] + " to show " + words[3] + ", it shows " + shown);
            }
        } else if (what == "tappable") {
            expectCount(words, 4, 4, "expect tappable PATH true|false");
            requireStarted(line);
            bool expected = parseBool(words[3], "the state");
            eng::GameObject* found = engine.find(words[2]);
            std::string why = "this run cannot tap objects";
            bool tappable = found != nullptr && hooks_.tapPoint && hooks_.tapPoint(*found, why).has_value();
            if (found == nullptr) {
                why = "there is no such object";
            }
            if (tappable != expected) {
                fail("expected " + words[2] + (expected ? " to be tappable, but " + why : " not to be tappable"));
            }
        } else if (what == "field") {
            expectCount(words, 5, 5, "expect field COMPONENT FIELD VALUE");
            requireStarted(line);
            eng::Component& component = firstComponent(words[2]);
            nlohmann::json value = fieldValue(component, words[3]);
            if (value.is_null()) {
                throw std::invalid_argument(words[2] + " has no field '" + words[3] + "'");
            }
            std::string shown = value.is_string() ? value.get<std::string>() : value.dump();
            if (shown != words[4]) {
                fail("expected " + words[2] + "." + words[3] + " = " + words[4] + ", it is " + shown);
            }
        } else {
            throw std::invalid_argument("unknown expectation '" + what + "'");
        }
    } else {
        throw std::invalid_argument("unknown command '" + command + "'");
    }
}

} // namespace harness
