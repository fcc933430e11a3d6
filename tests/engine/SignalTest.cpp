/*
 * Pins down how Signal treats its listeners: the order they run in, and what happens when a
 * listener, its owner or the signal itself goes away, sometimes in the middle of an emission. Most
 * listeners append to the fixture's shared heard vector, so one comparison checks both what ran
 * and in which order. Every connection is made under an owner, and the later tests end it through
 * that owner's disposal or destruction.
 */
#include "engine/Signal.h"

#include "engine/DeferredRelease.h"
#include "engine/Entity.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
namespace {

class Owner final : public Disposable {};

class SignalTest : public ::testing::Test {
protected:
    Owner owner;
    std::vector<std::string> heard;
};

TEST_F(SignalTest, ListenersRunInConnectionOrderWithTheArguments) {
    Signal<int, const std::string&> signal;
    signal.connect(owner, [&](int n, const std::string& text) { heard.push_back("a" + std::to_string(n) + text); });
    signal.connect(owner, [&](int n, const std::string& text) { heard.push_back("b" + std::to_string(n) + text); });
    signal.emit(1, "x");
    EXPECT_EQ(heard, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST_F(SignalTest, AOneShotRunsOnceAndIsTakenOutBeforeItRuns) {
    Signal<> signal;
    int calls = 0;
    signal.connectOnce(owner, [&] {
        ++calls;
        signal.emit(); // the listener is already out, so this finds nobody
    });
    signal.emit();
    signal.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.listenerCount(), 0u);
}

TEST_F(SignalTest, ChangesDuringAnEmissionTakeEffectWhenItEnds) {
    Signal<> signal;
    // Declared ahead of the first listener, which captures it by reference; it is assigned before
    // anything is emitted.
    Connection second;
    signal.connect(owner, [&] {
        heard.push_back("first");
        // The second listener still runs in this emission, and the one added below waits for the
        // next, which therefore hears "first" and "added".
        second.disconnect();
        signal.connect(owner, [&] { heard.push_back("added"); });
    });
    second = signal.connect(owner, [&] { heard.push_back("second"); });
    signal.emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    heard.clear();
    signal.emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
}

TEST_F(SignalTest, AListenerOfADisposedOwnerIsDroppedAtOnce) {
    Signal<> signal;
    Owner doomed;
    signal.connect(owner, [&] {
        heard.push_back("killer");
        // Unlike a disconnect, disposal counts within the running emission: the doomed listener is
        // skipped although its turn had not yet come.
        doomed.dispose();
    });
    signal.connect(doomed, [&] { heard.push_back("doomed"); });
    signal.emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"killer"}));
    EXPECT_EQ(signal.listenerCount(), 1u);
}

TEST_F(SignalTest, ListenersEndWithAnOwnerThatIsDestroyedWithoutDisposal) {
    Signal<> signal;
    {
        Owner shortLived;
        signal.connect(shortLived, [&] { heard.push_back("gone"); });
    }
    signal.emit();
    EXPECT_TRUE(heard.empty());
}

TEST_F(SignalTest, ASignalSurvivesBeingDestroyedByItsOwnListener) {
    auto holder = std::make_unique<Signal<>>();
    holder->connect(owner, [&] {
        heard.push_back("first");
        // This destroys the signal while its emit is still running; the remaining listener must
        // run all the same, so the emission cannot lean on the Signal object.
        holder.reset();
    });
    holder->connect(owner, [&] { heard.push_back("second"); });
    holder->emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(holder, nullptr);
}

TEST_F(SignalTest, AConnectionOutlivingItsSignalDoesNothing) {
    Connection connection;
    {
        Signal<> signal;
        connection = signal.connect(owner, [] {});
        EXPECT_TRUE(connection.connected());
    }
    EXPECT_FALSE(connection.connected());
    connection.disconnect();
}

TEST_F(SignalTest, AComponentOwnerEndsItsListenersWhenItsEntityIsDisposed) {
    class Listener final : public Component {
    public:
        ComponentKind kind() const override { return 9100; }
    };
    Signal<> signal;
    auto entity = Entity::create();
    auto listener = std::make_shared<Listener>();
    entity->addComponent(listener);
    signal.connect(*listener, [&] { heard.push_back("heard"); });
    entity->dispose();
    signal.emit();
    EXPECT_TRUE(heard.empty());
    // No frame loop runs here, so the test carries out the deferred releases itself.
    DeferredRelease::releaseAll();
}

} // namespace
} // namespace brazemire::engine
