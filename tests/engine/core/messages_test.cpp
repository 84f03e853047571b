/*
 * Exercises three parts of the engine core: calling component methods by name, seeded random
 * ranges and number formatting. The first two tests register Receiver in the global type registry,
 * reach its methods through sendMessage or callOperation, and read back what the methods appended
 * to calls. The random and formatting tests need no engine object.
 */
#include "engine/core/random.h"
#include "engine/core/types.h"
#include "probe.h"

#include <gtest/gtest.h>

namespace {

class Receiver : public eng::Component {
public:
    std::vector<std::string> calls;
    void VideoWatches() { calls.push_back("VideoWatches"); }
    void SetCount(int count) { calls.push_back("SetCount " + std::to_string(count)); }
    void Describe(std::string text, float value) { calls.push_back(text + " " + eng::formatNumber(value)); }
    eng::Sequence Later(float seconds)
    {
        co_await eng::wait(seconds);
        calls.push_back("later");
    }
};

// Both operation tests call this on the one global registry, so when they run in the same process
// "Receiver" is added twice, and the registry has to accept that.
void registerReceiver()
{
    eng::TypeRegistry::global()
        .add<Receiver>("Receiver")
        .op("VideoWatches", &Receiver::VideoWatches)
        .op("SetCount", &Receiver::SetCount)
        .op("Describe", &Receiver::Describe)
        .op("Later", &Receiver::Later);
}

} // namespace

TEST(NamedOperations, MessagesReachEveryReceiverAndAMissingReceiverWarns)
{
    registerReceiver();
    eng::Engine engine;
    auto& object = engine.create("lock");
    auto& first = object.add<Receiver>();
    auto& second = object.add<Receiver>();
    object.sendMessage("VideoWatches");
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(second.calls.size(), 1u);
    engine.create("empty").sendMessage("VideoWatches");
    EXPECT_TRUE(engine.log().contains("SendMessage VideoWatches has no receiver!"));
}

TEST(NamedOperations, ArgumentsAreConvertedAndSequencesStartOnTheComponent)
{
    registerReceiver();
    eng::Engine engine;
    auto& receiver = engine.create("r").add<Receiver>();
    const eng::TypeInfo* info = eng::TypeRegistry::global().find("Receiver");
    ASSERT_NE(info, nullptr);
    eng::callOperation(receiver, *info->find("SetCount"), {eng::Value(3)});
    eng::callOperation(receiver, *info->find("Describe"), {eng::Value(std::string("half")), eng::Value(1)});
    // Neither refused call may reach SetCount, which is why the list compared below has a single
    // SetCount entry. A float is not narrowed to an int, while the int 1 passed to Describe above
    // is widened to its float parameter.
    EXPECT_THROW(eng::callOperation(receiver, *info->find("SetCount"), {}), eng::Failure);
    EXPECT_THROW(eng::callOperation(receiver, *info->find("SetCount"), {eng::Value(2.5f)}), eng::Failure);
    // 0.05 s is three frames of 1/60 s, so the five frames below leave room for the wait to end.
    eng::callOperation(receiver, *info->find("Later"), {eng::Value(0.05f)});
    for (int i = 0; i < 5; ++i) {
        engine.frame(kFrame);
    }
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"SetCount 3", "half 1", "later"}));
    EXPECT_EQ(info->find("Describe")->args,
              (std::vector<eng::ArgKind>{eng::ArgKind::String, eng::ArgKind::Float}));
}

TEST(RandomSource, RangesAreSeededAndBounded)
{
    eng::Random a(7);
    eng::Random b(7);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int value = a.range(3, 6);
        EXPECT_EQ(value, b.range(3, 6));
        EXPECT_GE(value, 3);
        EXPECT_LT(value, 6);
        sawLow |= value == 3;
        // The upper bound is exclusive for integers: range(3, 6) yields 3, 4 or 5.
        sawHigh |= value == 5;
        float real = a.range(2.0f, 5.0f);
        // The result is dropped, but the draw keeps b in step with a; without it the next integer
        // comparison would read different positions of the sequence.
        b.range(2.0f, 5.0f);
        EXPECT_GE(real, 2.0f);
        EXPECT_LE(real, 5.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(a.range(4, 4), 4) << "an empty range yields its lower bound";
    EXPECT_EQ(a.range(4, 1), 4);
}

TEST(LogFormat, NumbersLookTheSameEverywhere)
{
    EXPECT_EQ(eng::formatNumber(0.5), "0.5");
    EXPECT_EQ(eng::formatNumber(2.0), "2");
    EXPECT_EQ(eng::formatNumber(-1.25), "-1.25");
}
