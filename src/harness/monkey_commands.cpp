/*
 * Plays the game at random for a given span of game time and reports on it each minute. The monkey
 * command parses its words and hands over to a Monkey, whose play loop repeats step. step picks an
 * action, looks for points that can be touched now and sends the input; the class's own advance
 * runs the frames and counts the time played, at home and away. play reads those counts to print
 * its lines and to call the return operation. One seeded generator feeds every choice, so adding,
 * dropping or reordering a draw changes the rest of a run for the same seed.
 */
#include "engine/input/input.h"
#include "engine/input/touch_button.h"
#include "engine/input/touch_target.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/tap_point.h"
#include "harness/commands.h"
#include "harness/script.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>

namespace harness {

namespace {

// Random points are drawn from this fixed area, not from the size of a window.
constexpr glm::vec2 screenSize{1080.0f, 1920.0f};

// Resident memory of this process in MB, or -1 where /proc is not there.
double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) {
        return -1.0;
    }
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// One of these components is enough to make an object a candidate; whether it can be hit at the
// moment is left to tapPoint.
bool takesTouches(eng::GameObject& object)
{
    return object.get<eng::Button>() != nullptr || object.get<eng::Slider>() != nullptr ||
           object.get<eng::TouchButton>() != nullptr || object.get<eng::TouchArea>() != nullptr ||
           object.get<eng::Collider2D>() != nullptr;
}

// A seeded random player: taps, drags, back presses and waits on whatever can be touched now. Its
// random source is its own, so the game's seeded randomness stays as the script set it.
class Monkey {
public:
    // `comeBack`, when given, is an `invoke` line's words that return the game to the scene the monkey
    // started in; it is run when the monkey has been elsewhere for three seconds.
    Monkey(ScriptRunner& runner, std::uint32_t seed, std::vector<std::string> comeBack)
        : runner_(runner), random_(seed), home_(runner.engine().scenes().activeIndex()),
          comeBack_(std::move(comeBack))
    {
    }

    // Each minute's line gives what was done in that minute and how much of it was spent in the scene
    // the monkey started in (its buttons and back presses may take it elsewhere).
    void play(int totalFrames)
    {
        int minute = 0;
        while (played_ < totalFrames) {
            step();
            // 180 frames are three seconds at 60 frames a second. The test runs between steps, so
            // a long drag or wait may pass the limit first. Clearing the count gives the operation
            // another three seconds to work before it is called again.
            if (!comeBack_.empty() && framesAway_ >= 180) {
                invokeOperation(runner_, comeBack_);
                framesAway_ = 0;
                ++returns_;
            }
            // played_ grows by a whole step at a time and may jump over a multiple of 3600, so the
            // minute comes from a division: 3590 frames and a wait of 100 give 3690 / 3600 = 1,
            // which is above 0 and prints.
            if (played_ / 3600 > minute) {
                minute = played_ / 3600;
                std::cout << "monkey: minute " << minute << ", scene "
                          << runner_.engine().scenes().activeIndex() << ", " << taps_ << " taps, " << drags_
                          << " drags, " << backs_ << " backs, " << returns_ << " returns, home "
                          << (100 * framesHome_ / 3600) << "%, rss " << residentMegabytes() << " MB"
                          << std::endl; // flushed: a soak is watched as it runs
                // framesAway_ is not cleared with the others, because an absence may run across
                // the end of a minute.
                taps_ = drags_ = backs_ = returns_ = framesHome_ = 0;
            }
        }
    }

private:
    void step()
    {
        // The bands below give 45% taps on objects, 25% drags, 5% back presses, 5% taps at random
        // points and 20% waits.
        double roll = uniform(0.0, 1.0);
        auto& input = eng::Input::of(runner_.engine());
        if (roll < 0.45) {
            // With nothing to touch, no input is sent and no frame passes; play just rolls again.
            if (auto point = somewhereTouchable()) {
                input.pointerDown(*point);
                advance(1);
                input.pointerUp(*point);
                advance(1);
                ++taps_;
            }
        } else if (roll < 0.7) {
            // Either end falls back to a random point when nothing can be touched. Half of the
            // drags aim at an object and the others at any point, so some end on empty ground.
            glm::vec2 from = somewhereTouchable().value_or(anyPoint());
            glm::vec2 to = uniform(0.0, 1.0) < 0.5 ? somewhereTouchable().value_or(anyPoint()) : anyPoint();
            int frames = static_cast<int>(uniform(6.0, 120.0));
            input.pointerDown(from);
            advance(1);
            for (int i = 1; i <= frames && played_ < limit_; ++i) {
                input.pointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
                advance(1);
            }
            input.pointerUp(to);
            advance(1);
            ++drags_;
        } else if (roll < 0.75) {
            input.backKeyReleased();
            advance(1);
            ++backs_;
        } else if (roll < 0.8) {
            // This press may land anywhere, so places that hold none of the components in
            // takesTouches get input too.
            glm::vec2 point = anyPoint();
            input.pointerDown(point);
            advance(1);
            input.pointerUp(point);
            advance(1);
        } else {
            advance(static_cast<int>(uniform(6.0, 180.0)));
        }
    }

    std::optional<glm::vec2> somewhereTouchable()
    {
        std::vector<glm::vec2> points;
        std::string why;
        runner_.engine().forEachObject(
            [&](eng::GameObject& object) {
                // Objects for which tapPoint finds no point are left out, so the list holds only
                // places that can be pressed now. The list is built anew on each call, since the
                // last step may have changed the scene.
                if (object.activeInHierarchy() && takesTouches(object)) {
                    if (auto point = eng::tapPoint(runner_.engine(), object, why)) {
                        points.push_back(*point);
                    }
                }
            },
            false);
        if (points.empty()) {
            return std::nullopt;
        }
        // The small subtraction keeps the draw below the size even if it is rounded up, so the
        // index stays in range: with 3 points the draw lies from 0 to just under 3 and is cut to
        // 0, 1 or 2.
        return points[static_cast<std::size_t>(uniform(0.0, static_cast<double>(points.size()) - 1e-9))];
    }

    glm::vec2 anyPoint()
    {
        // Values in braces are evaluated from left to right, so x is drawn before y and a seed
        // gives the same point on each run.
        return {static_cast<float>(uniform(0.0, screenSize.x)),
                static_cast<float>(uniform(0.0, screenSize.y))};
    }

    double uniform(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }

    void advance(int frames)
    {
        runner_.advance(frames);
        played_ += frames;
        // The scene is read after the frames have run, so a change of scene during a long wait
        // credits the whole wait to the new one. One advance that ends at home clears framesAway_,
        // so only an unbroken absence leads to the return operation.
        if (runner_.engine().scenes().activeIndex() == home_) {
            framesHome_ += frames;
            framesAway_ = 0;
        } else {
            framesAway_ += frames;
        }
    }

    ScriptRunner& runner_;
    std::mt19937 random_;
    int played_ = 0;
    int limit_ = 1 << 30;
    int taps_ = 0;
    int drags_ = 0;
    int backs_ = 0;
    int returns_ = 0;
    int home_;
    std::vector<std::string> comeBack_;
    int framesHome_ = 0;
    int framesAway_ = 0;
};

void monkey(ScriptRunner& runner, const std::vector<std::string>& args)
{
    int frames = parseDuration(args[0], "SECONDS");
    // Without a SEED the run uses 1, so it draws the same random numbers each time.
    int seed = args.size() > 1 ? parseInt(args[1], "SEED") : 1;
    std::vector<std::string> comeBack;
    if (args.size() > 2) {
        // The shortest valid form has five words: seconds, seed, return, component and operation.
        // What follows return is passed on to invokeOperation as it stands.
        if (args[2] != "return" || args.size() < 5) {
            throw std::invalid_argument("after SEED: return COMPONENT OPERATION [ARGS...]");
        }
        comeBack.assign(args.begin() + 3, args.end());
    }
    Monkey player(runner, static_cast<std::uint32_t>(seed), std::move(comeBack));
    player.play(frames);
}

} // namespace

void addMonkeyCommands(CommandTable& table)
{
    table.add({"monkey", "monkey SECONDS [SEED [return COMPONENT OPERATION [ARGS...]]]",
               "a seeded random player taps, drags, presses back and waits for SECONDS of game time; prints "
               "each minute what it did, its share in the scene it started in, and the memory. With return, "
               "that operation (as invoke calls it) takes it back once it has been elsewhere for 3 s",
               1, 16, CommandTime::AfterStart, monkey});
}

} // namespace harness
