/*
 * Checks how entities and components live and die: when a component is added, started, updated and
 * removed, how lookups travel the tree, and when disposed objects are freed. The tests build a
 * small tree, drive it with a TreeWalk and compare Probe's shared journal with the expected order
 * of callbacks. A frame is one walk followed by DeferredRelease::releaseAll(), so what is disposed
 * during a walk stays in memory until that walk is over. A test that has to look between the two
 * steps calls walk.update itself.
 */
#include "engine/DeferredRelease.h"
#include "engine/Entity.h"
#include "engine/ScriptRunner.h"
#include "engine/Sprite.h"
#include "engine/TreeWalk.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brazemire::engine {
namespace {

// The two kinds must differ, because an entity keeps one component of a kind and some tests put a
// Probe and a Marker on the same entity.
constexpr ComponentKind kProbeKind = 9001;
constexpr ComponentKind kOtherKind = 9002;

/// Writes what happens to it into a shared journal, and runs a hook at each update.
class Probe : public Component {
public:
    // OtherProbe inherits both this constant and kind(), which is why the two classes compete for
    // the same slot.
    static constexpr ComponentKind kKind = kProbeKind;
    Probe(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    ComponentKind kind() const override { return kKind; }

    // Runs after the update has been journalled, so whatever the hook causes appears behind the
    // "update" line. An empty function is skipped.
    std::function<void()> onEachUpdate;

protected:
    void onAdded() override { _journal.push_back(_name + " added"); }
    void onStart() override { _journal.push_back(_name + " start"); }
    void onUpdate(double) override {
        _journal.push_back(_name + " update");
        if (onEachUpdate) {
            onEachUpdate();
        }
    }
    void onRemoved() override { _journal.push_back(_name + " removed"); }

private:
    // Held by reference, so the journal must outlive the probe; the fixture owns it for that
    // reason.
    std::vector<std::string>& _journal;
    std::string _name;
};

/// A second class of the probe kind: the kind belongs to the base, not to the type.
class OtherProbe : public Probe {
public:
    using Probe::Probe;
};

class Marker : public Component {
public:
    static constexpr ComponentKind kKind = kOtherKind;
    ComponentKind kind() const override { return kKind; }
};

// Owns the walk and the journal, which outlive the entities and probes a test body creates.
class LifetimeTest : public ::testing::Test {
protected:
    // Pending releases are reached through a static call and not held by the fixture, so leftovers
    // would pass into the next test. Emptying them here also happens while the journal still
    // exists.
    void TearDown() override { DeferredRelease::releaseAll(); }
    // The release must come after the walk: entities disposed by a hook are still in use by the
    // walk that is visiting them.
    void frame(Entity& root) {
        walk.update(root, 1.0 / 60);
        DeferredRelease::releaseAll();
    }
    TreeWalk walk;
    std::vector<std::string> journal;
};

TEST_F(LifetimeTest, ComponentsAreAddedAtOnceAndStartAtTheirFirstUpdate) {
    auto root = Entity::create("root");
    auto probe = std::make_shared<Probe>(journal, "p");
    root->addComponent(probe);
    EXPECT_EQ(journal, (std::vector<std::string>{"p added"}));
    // Two frames give one start and two updates: the start comes in the first walk, directly
    // before that walk's update.
    frame(*root);
    frame(*root);
    EXPECT_EQ(journal, (std::vector<std::string>{"p added", "p start", "p update", "p update"}));
}

TEST_F(LifetimeTest, AKindHoldsOneComponentWhateverItsClass) {
    auto entity = Entity::create();
    auto first = std::make_shared<Probe>(journal, "first");
    auto second = std::make_shared<OtherProbe>(journal, "second");
    entity->addComponent(first);
    entity->addComponent(std::make_shared<Marker>());
    // The second probe has the same kind as the first and displaces it, although its class
    // differs. The first is removed and disposed before the second is added, as the journal shows,
    // and the Marker in between is untouched, which leaves two components.
    entity->addComponent(second);

    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(entity->getComponent<Probe>(), second);
    EXPECT_EQ(entity->getComponent<OtherProbe>(), second);
    EXPECT_NE(entity->getComponent<Marker>(), nullptr);
    EXPECT_EQ(entity->components().size(), 2u);
    EXPECT_EQ(journal, (std::vector<std::string>{"first added", "first removed", "second added"}));
}

TEST_F(LifetimeTest, LookupsGoUpToParentsAndDownDepthFirst) {
    auto root = Entity::create("root");
    auto left = Entity::create("left");
    auto leftChild = Entity::create("leftChild");
    auto right = Entity::create("right");
    root->addChild(left);
    left->addChild(leftChild);
    root->addChild(right);
    auto onRoot = std::make_shared<Marker>();
    root->addComponent(onRoot);
    auto deep = std::make_shared<Probe>(journal, "deep");
    leftChild->addComponent(deep);
    right->addComponent(std::make_shared<Probe>(journal, "right"));

    // leftChild has no Marker and neither has left, so the search climbs two levels to the root.
    EXPECT_EQ(leftChild->getComponentFromParents<Marker>(), onRoot);
    EXPECT_EQ(getRootComponent<Marker>(*leftChild), onRoot);
    // The deep probe lies two levels down under left, the other only one level down on right.
    // Depth first finishes left's branch before looking at right, so the deep one wins; a search
    // level by level would answer the other.
    EXPECT_EQ(root->getComponentFromChildren<Probe>(), deep);
    // The upward search begins with the entity itself, so its own component is found first.
    EXPECT_EQ(right->getComponentFromParents<Probe>(), right->getComponent<Probe>());
    // Neither left nor root has a Probe. The one on leftChild lies below left, and an upward
    // search does not see it.
    EXPECT_EQ(left->getComponentFromParents<Probe>(), nullptr);
}

TEST_F(LifetimeTest, DisposingUnlinksAtOnceAndFreesAtTheFramesEnd) {
    auto root = Entity::create("root");
    auto child = Entity::create("child");
    root->addChild(child);
    auto probe = std::make_shared<Probe>(journal, "p");
    child->addComponent(probe);
    std::weak_ptr<Entity> watch = child;
    // Gives up the test's own hold on the child, so that the weak pointer shows whether the engine
    // still keeps it alive.
    child.reset();

    probe->onEachUpdate = [&] { watch.lock()->dispose(); };
    // Walks without frame(), because frame() would release the child before the checks between
    // disposal and release could look at it.
    walk.update(*root, 1.0 / 60);
    EXPECT_TRUE(root->children().empty());
    ASSERT_FALSE(watch.expired()) << "freed before the frame ended";
    EXPECT_TRUE(watch.lock()->isDisposed());
    EXPECT_EQ(watch.lock()->name(), "child") << "a disposed entity stays readable";
    probe.reset();
    DeferredRelease::releaseAll();
    EXPECT_TRUE(watch.expired());
}

TEST_F(LifetimeTest, ADisposedEntityRefusesNewWork) {
    auto entity = Entity::create();
    entity->dispose();
    // A second dispose must be harmless, since an entity can be disposed by its own code and by
    // its parent's.
    entity->dispose();
    // Adding to a disposed entity is ignored without an error, for children and components alike.
    entity->addChild(Entity::create());
    entity->addComponent(std::make_shared<Marker>());
    EXPECT_TRUE(entity->children().empty());
    EXPECT_EQ(entity->getComponent<Marker>(), nullptr);
}

TEST_F(LifetimeTest, DisposingAnEntityDisposesItsSubtreeAndKeepsItReadable) {
    auto root = Entity::create("root");
    auto scene = Entity::create("scene");
    auto inner = Entity::create("inner");
    root->addChild(scene);
    scene->addChild(inner);
    auto probe = std::make_shared<Probe>(journal, "p");
    inner->addComponent(probe);

    scene->dispose();
    EXPECT_TRUE(inner->isDisposed());
    EXPECT_TRUE(probe->isDisposed());
    // Disposal reaches down to inner and its probe, yet scene still lists inner as its child, so a
    // holder of a disposed entity can go on reading its structure.
    EXPECT_EQ(scene->children().size(), 1u);
    EXPECT_EQ(journal.back(), "p removed");
}

TEST_F(LifetimeTest, TheTreeMayChangeWhileItIsWalked) {
    auto root = Entity::create("root");
    auto first = Entity::create("first");
    auto second = Entity::create("second");
    auto third = Entity::create("third");
    for (const auto& entity : {first, second, third}) {
        root->addChild(entity);
    }
    auto a = std::make_shared<Probe>(journal, "a");
    auto b = std::make_shared<Probe>(journal, "b");
    auto c = std::make_shared<Probe>(journal, "c");
    first->addComponent(a);
    second->addComponent(b);
    third->addComponent(c);
    auto late = Entity::create("late");
    late->addComponent(std::make_shared<Probe>(journal, "late"));
    // Drops the four "added" lines, late's included, so that the journal holds only what the walk
    // causes.
    journal.clear();

    // The first entity removes the second, disposes itself and adds a newcomer, all in the middle of the
    // walk.
    a->onEachUpdate = [&] {
        root->removeChild(*second);
        root->addChild(late);
        first->dispose();
    };
    // Traced: a starts and updates, and its hook unlinks second before the walk gets there, so b
    // never starts. Disposing first logs "a removed" at once, inside the hook. The walk still
    // reaches third although the child list has changed under it, and late, added during the walk,
    // waits for the next one.
    walk.update(*root, 1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"a start", "a update", "a removed", "c start", "c update"}));

    journal.clear();
    a->onEachUpdate = nullptr;
    // Only third and late are left under the root. The former has started already and just
    // updates, while late starts and updates in this frame. There is no "b removed" line, as
    // removeChild unlinks second without disposing it.
    frame(*root);
    EXPECT_EQ(journal, (std::vector<std::string>{"c update", "late start", "late update"}));
}

TEST_F(LifetimeTest, AComponentMayDisposeItselfAndItsEntityInItsOwnUpdate) {
    auto root = Entity::create("root");
    auto child = Entity::create("child");
    root->addChild(child);
    auto probe = std::make_shared<Probe>(journal, "p");
    auto after = std::make_shared<Marker>();
    child->addComponent(probe);
    child->addComponent(after);
    // The hook disposes the component that is running and then its entity, while the Marker behind
    // it in the same entity has yet to have its turn. The walk has to get through both.
    probe->onEachUpdate = [&] {
        probe->dispose();
        child->dispose();
    };
    frame(*root);
    EXPECT_TRUE(after->isDisposed());
    EXPECT_TRUE(root->children().empty());
}

TEST_F(LifetimeTest, SiblingsReorderAndReparent) {
    auto root = Entity::create("root");
    auto a = Entity::create("a");
    auto b = Entity::create("b");
    auto c = Entity::create("c");
    for (const auto& entity : {a, b, c}) {
        root->addChild(entity);
    }
    // Joins the children's names in list order, so one string shows the whole order.
    const auto names = [&] {
        std::string text;
        for (const auto& child : root->children()) {
            text += child->name();
        }
        return text;
    };
    // The front is the end of the list: "abc" becomes "bca". The back is index 0, which restores
    // "abc".
    a->moveToFront();
    EXPECT_EQ(names(), "bca");
    a->moveToBack();
    EXPECT_EQ(names(), "abc");
    // c is a child already, so it is moved and not listed twice: "abc" becomes "cab".
    root->addChildAt(c, 0);
    EXPECT_EQ(names(), "cab");
    // Adding c to b takes it away from the root, so an entity has one parent at a time.
    b->addChild(c);
    EXPECT_EQ(names(), "ab");
    EXPECT_EQ(c->parent(), b);
    // The root is above b, which is above c, so accepting this would close a ring. The call is
    // ignored and the root stays without a parent.
    c->addChild(root);
    EXPECT_EQ(root->parent(), nullptr) << "an ancestor cannot become a child";
}

TEST_F(LifetimeTest, StartAllStartsPlacedObjectsBeforeALaterController) {
    auto layout = Entity::create("layout");
    auto placed = Entity::create("placed");
    layout->addChild(placed);
    placed->addComponent(std::make_shared<Probe>(journal, "placed"));
    TreeWalk starter;
    // Starts the components in the tree without updating them, so "placed start" is logged before
    // the controller even exists.
    starter.start(*layout);
    layout->addComponent(std::make_shared<Probe>(journal, "controller"));
    // The walk visits the layout before its child, so the controller starts and updates first. The
    // placed probe has started already and only updates.
    frame(*layout);
    EXPECT_EQ(journal, (std::vector<std::string>{"placed added", "placed start", "controller added", "controller start",
                                                 "controller update", "placed update"}));
}

TEST_F(LifetimeTest, SpriteIsTheEntitysSpriteSlot) {
    auto entity = Entity::create();
    auto sprite = std::make_shared<Sprite>();
    entity->addComponent(sprite);
    EXPECT_EQ(entity->sprite(), sprite.get());
    // Taking a component out by its kind leaves it usable, unlike displacing it with another of
    // the same kind, which disposes it.
    entity->removeComponent(kind::sprite);
    EXPECT_EQ(entity->sprite(), nullptr);
    EXPECT_FALSE(sprite->isDisposed()) << "removal hands the sprite back without disposing it";
}

} // namespace
} // namespace brazemire::engine
