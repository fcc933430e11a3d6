/*
 * Lets a test open device dialogs in a headless run, send input through the run's device and see
 * what gets past the dialogs to the scene behind them. The helpers for pointer, keys, text and
 * back all end in inject(), which runs one frame so that the event is handled before the call
 * returns. A tap on a named dialog part first looks up the middle of that part in the front
 * dialog. Asker sits beside the dialogs and notes the keys, text and back presses that reach it.
 */
#pragma once

#include "device/DeviceDialogs.h"
#include "device/ModalDialog.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/Sprite.h"
#include "platform/Input.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::device::testing {

/// Someone who asks the device for a dialog, and hears what reaches the screen behind it.
class Asker final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 250;
    engine::ComponentKind kind() const override { return kKind; }

    // Entries keep the order of arrival and begin with the kind of input: typing abc is noted as
    // "text abc", while back stands alone. If the list is still empty after such input, none of it
    // reached the asker.
    std::vector<std::string> heard;

protected:
    void onAdded() override {
        // The dispatcher is looked up from the root, so the entity has to hang under the root
        // before the asker is added to it.
        auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer());
        input->onKeyDown(*this, [this](const platform::InputEvent& event) { heard.push_back("key " + event.keyName); });
        input->onTextInput(*this, [this](const platform::InputEvent& event) { heard.push_back("text " + event.text); });
        input->onBack(*this, [this] { heard.push_back("back"); });
    }
};

/// A headless run with the game's font, the device's dialogs on its root and an asker beside them.
class DialogFixture : public ::testing::Test {
public:
    explicit DialogFixture(platform::PixelSize canvas = {1025, 771}) {
        // The packs get their font before the run is built on them.
        packs.copyFile("fonts", "fonts/roboto.ttf", brazemire::testing::kRobotoFile);
        run = std::make_unique<brazemire::testing::SteppedRun>(packs, canvas);
        run->preload({"fonts"});
        auto holder = engine::Entity::create("asker");
        run->root().addChild(holder);
        asker = std::make_shared<Asker>();
        holder->addComponent(asker);
        dialogs = DeviceDialogs::of(run->root());
    }

    void inject(platform::InputEvent event) {
        run->device().inject(std::move(event));
        run->frame();
    }
    void pointer(platform::InputEvent::Type type, engine::Point at) {
        platform::InputEvent event;
        event.type = type;
        event.x = at.x;
        event.y = at.y;
        inject(event);
    }
    // Press and release arrive in separate frames at the same point, so there is no movement
    // between them.
    void tapAt(engine::Point at) {
        pointer(platform::InputEvent::Type::PointerDown, at);
        pointer(platform::InputEvent::Type::PointerUp, at);
    }
    // Sends the key going down and no release after it. Without a name keyName stays empty, and an
    // asker that hears it notes "key " with nothing behind.
    void press(platform::Key key, const std::string& name = {}, bool control = false) {
        platform::InputEvent event;
        event.type = platform::InputEvent::Type::KeyDown;
        event.key = key;
        event.keyName = name;
        event.control = control;
        inject(event);
    }
    void type(const std::string& text) {
        platform::InputEvent event;
        event.type = platform::InputEvent::Type::TextInput;
        event.text = text;
        inject(event);
    }
    void back() {
        platform::InputEvent event;
        event.type = platform::InputEvent::Type::Back;
        inject(event);
    }

    /// The middle of what a part of the dialog in front shows, in view pixels.
    engine::Point centreOf(const std::string& partName) {
        auto front = dialogs->frontDialog();
        EXPECT_TRUE(front) << "no dialog is open";
        auto sprite = front ? front->part(partName) : nullptr;
        EXPECT_TRUE(sprite) << "the dialog has no part " << partName;
        // A failed EXPECT does not leave the function, so this check keeps a missing dialog or
        // part from being dereferenced; the test is already marked as failed, and the caller gets
        // a default point.
        if (!sprite) {
            return {};
        }
        const engine::Rect box = sprite->boundsOfSubtree();
        // A box at 10, 20 that measures 100 by 40 has its middle at 60, 40.
        const engine::Point middle{box.x + box.width / 2, box.y + box.height / 2};
        engine::Entity* parent = sprite->entityPointer()->parentPointer();
        // The middle is in the parent's space, so the parent's transform brings it into view
        // pixels; without a parent sprite it is used as it is.
        return parent && parent->sprite() ? parent->sprite()->viewTransform().apply(middle) : middle;
    }
    void tap(const std::string& partName) { tapAt(centreOf(partName)); }

    // Declared before the run and so destroyed after it, since the run is built on these packs;
    // the asker and the dialogs are released before both.
    brazemire::testing::TestPacks packs;
    std::unique_ptr<brazemire::testing::SteppedRun> run;
    std::shared_ptr<Asker> asker;
    std::shared_ptr<DeviceDialogs> dialogs;
};

} // namespace brazemire::device::testing
