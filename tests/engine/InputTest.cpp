/*
 * Sends pointer and key events through the dispatcher of a small scene world and compares the
 * order in which they are heard. Boxes write to a shared journal when they themselves are pressed,
 * and Listener components write when a global event reaches them. Each test builds its scenes,
 * dispatches events and checks the whole journal, so an extra, lost or misplaced delivery fails
 * it.
 */
#include "SceneWorld.h"
#include "engine/FillSprite.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brazemire::engine {
namespace {

using testing::SceneWorld;

/// Listens to the global pointer and keys on behalf of the entity it sits on.
class Listener final : public Component {
public:
    // Holds the journal by reference, so the journal must outlive the listener.
    Listener(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    ComponentKind kind() const override { return 9300; }

    // Each handler is registered with this component as its owner. That ties it to the component's
    // entity and ends it when the component is disposed.
    void listen(InputDispatcher& input) {
        input.onPointerDown(*this, [this](const PointerEvent&) { _journal.push_back(_name + " down"); });
        input.onPointerUp(*this, [this](const PointerEvent&) { _journal.push_back(_name + " up"); });
        input.onKeyDown(*this,
                        [this](const platform::InputEvent& event) { _journal.push_back(_name + " " + event.keyName); });
        input.onBack(*this, [this] { _journal.push_back(_name + " back"); });
    }

private:
    std::vector<std::string>& _journal;
    std::string _name;
};

platform::InputEvent pointer(platform::InputEvent::Type type, double x, double y) {
    platform::InputEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    return event;
}

class InputTest : public ::testing::Test {
protected:
    // A square that journals its own presses. Its position is relative to parent, so a box at (10,
    // 10) inside another moves along with it. The handler keeps its own copy of the name, because
    // the argument may be gone by the time of a press.
    std::shared_ptr<FillSprite> box(Entity& parent, const std::string& name, double x, double y, double size) {
        auto entity = Entity::create(name);
        auto sprite = std::make_shared<FillSprite>(Rgba{}, size, size);
        sprite->setXY(x, y);
        entity->addComponent(sprite);
        parent.addChild(entity);
        sprite->signalPointerDown.connect(*sprite,
                                          [this, name](const PointerEvent&) { journal.push_back(name + " pressed"); });
        return sprite;
    }
    std::shared_ptr<Listener> listener(Entity& on, const std::string& name) {
        auto component = std::make_shared<Listener>(journal, name);
        // The component joins its entity before it listens, since where that entity stands in the
        // tree decides which events it hears.
        on.addComponent(component);
        component->listen(*world.input);
        return component;
    }
    void press(double x, double y) { world.input->dispatch(pointer(platform::InputEvent::Type::PointerDown, x, y)); }
    void release(double x, double y) { world.input->dispatch(pointer(platform::InputEvent::Type::PointerUp, x, y)); }

    SceneWorld world;
    std::vector<std::string> journal;
};

TEST_F(InputTest, APressGoesToTheTopmostSpriteThenItsAncestorsThenTheGlobalListeners) {
    auto scene = world.makeScene("scene");
    world.director->push(scene);
    auto back = box(*scene, "back", 0, 0, 100);
    auto front = box(*back->entity(), "front", 10, 10, 20);
    box(*scene, "elsewhere", 500, 500, 10);
    listener(*scene, "scene");
    // The point lies in both nested boxes: front covers 10 to 30 and back covers 0 to 100. Front
    // is drawn over back, so it is pressed first.
    press(15, 15);
    EXPECT_EQ(journal, (std::vector<std::string>{"front pressed", "back pressed", "scene down"}));
}

TEST_F(InputTest, APressReachesTheRootAndTheTopSceneButNoSceneBelow) {
    auto below = world.makeScene("below");
    auto above = world.makeScene("above", false);
    world.director->push(below);
    box(*below, "covered", 0, 0, 100);
    listener(*below, "below");
    listener(*world.root, "root");
    world.director->push(above);
    listener(*above, "above");
    // The box named covered lies right under this point, yet its scene is no longer on top, so
    // neither it nor the listener beside it may answer.
    press(10, 10);
    EXPECT_EQ(journal, (std::vector<std::string>{"root down", "above down"}));
}

TEST_F(InputTest, AReleaseAlsoReachesWhoeverHeardItsPress) {
    auto first = world.makeScene("first");
    world.director->push(first);
    listener(*first, "first");
    press(10, 10);
    // The popup now covers the first scene, which would normally cut its listeners off. The first
    // release still gets through because it ends a press they heard; the second has no such press
    // and is dropped.
    world.director->push(world.makeScene("popup", false));
    release(10, 10);
    release(10, 10);
    EXPECT_EQ(journal, (std::vector<std::string>{"first down", "first up"}));
}

TEST_F(InputTest, HiddenClippedAndInputOffSpritesAreNotHit) {
    auto scene = world.makeScene("scene");
    world.director->push(scene);
    auto window = box(*scene, "window", 0, 0, 50);
    window->setClip(Rect{0, 0, 50, 50});
    // Covers x 40 to 80, while its parent's clip ends at 50. Only the strip from 40 to 50 can be
    // hit.
    auto overflow = box(*window->entity(), "overflow", 40, 0, 40);
    auto hidden = box(*scene, "hidden", 200, 0, 50);
    hidden->setVisible(false);
    auto deaf = box(*scene, "deaf", 300, 0, 50);
    deaf->setPointerEnabled(false);
    box(*deaf->entity(), "deafChild", 0, 0, 50);

    press(70, 10);  // the part of "overflow" the window's clip hides
    press(210, 10); // hidden
    press(310, 10); // input off, and so its child
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(deaf->hitTest(310, 10)) << "a sprite whose input is off can still be tested on demand";
    EXPECT_FALSE(overflow->hitTest(70, 10));
    press(45, 10);
    EXPECT_EQ(journal, (std::vector<std::string>{"overflow pressed", "window pressed"}));
}

TEST_F(InputTest, AKeyCaptureTakesEveryKey) {
    auto scene = world.makeScene("scene");
    world.director->push(scene);
    listener(*scene, "scene");
    auto dialog = listener(*world.root, "dialog");
    world.input->captureKeys(*dialog);
    platform::InputEvent key;
    key.type = platform::InputEvent::Type::KeyDown;
    key.keyName = "a";
    // While the capture holds, this key and the back event reach the dialog alone, although the
    // scene listens too. After releaseKeys() the same key is heard by both, scene first.
    world.input->dispatch(key);
    platform::InputEvent back;
    back.type = platform::InputEvent::Type::Back;
    world.input->dispatch(back);
    world.input->releaseKeys(*dialog);
    world.input->dispatch(key);
    EXPECT_EQ(journal, (std::vector<std::string>{"dialog a", "dialog back", "scene a", "dialog a"}));
}

TEST_F(InputTest, APointerCaptureKeepsPressesInItsLayerButLetsADragBegunBeforeEnd) {
    auto scene = world.makeScene("scene");
    world.director->push(scene);
    box(*scene, "map", 0, 0, 500);
    listener(*scene, "scene");
    press(10, 10);
    auto layer = Entity::create("dialogs");
    layer->addComponent(std::make_shared<Sprite>());
    // The layer hangs from the root beside the scene, so the capture splits the two: events inside
    // the layer pass, and those in the scene are held back.
    world.root->addChild(layer);
    box(*layer, "dialog", 100, 100, 50);
    listener(*layer, "dialog");
    world.input->capturePointer(*layer);
    release(10, 10); // ends the press heard before the dialog opened
    press(10, 10);   // on the map, under the dialog's cover
    press(110, 110);
    world.input->releasePointer(*layer);
    // The capture is over and the point lies outside the dialog's box, so the map is pressed
    // again. The layer's listener still hears it as a global one.
    press(300, 300);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"map pressed", "scene down", "scene up", "dialog up", "dialog down",
                                        "dialog pressed", "dialog down", "map pressed", "scene down", "dialog down"}));
}

TEST_F(InputTest, GlobalListenersEndWithTheirOwner) {
    auto scene = world.makeScene("scene");
    world.director->push(scene);
    auto gone = listener(*scene, "gone");
    // The test keeps its pointer to the component, so the silence comes from dispose() and not
    // from the object being destroyed.
    gone->dispose();
    press(1, 1);
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace brazemire::engine
