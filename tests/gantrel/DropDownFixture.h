#pragma once

#include "device/DeviceDialogs.h"
#include "device/ModalDialog.h"
#include "engine/Entity.h"
#include "engine/Sprite.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/ui/drop_down_selection/DropDownElement.h"
#include "gantrel/ui/drop_down_selection/DropDownSelection.h"
#include "platform/Input.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::gantrel::testing {

/// A headless run with the game's font and the debug overlay, where drop-down lists are placed and tapped
/// as a player would.
class DropDownFixture : public ::testing::Test {
public:
    static constexpr double kWidth = 300;
    static constexpr double kHeight = 50;
    static constexpr engine::Point kPlace{300, 200};
    static constexpr engine::Point kElsewhere{900, 700};

    DropDownFixture() {
        packs.copyFile("fonts", "fonts/roboto.ttf", brazemire::testing::kRobotoFile);
        run = std::make_unique<brazemire::testing::SteppedRun>(packs);
        run->preload({"fonts"});
        run->root().addComponent(std::make_shared<FontFetcher>());
        overlay = std::make_shared<DebugOverlay>();
        run->root().addComponent(overlay);
        overlay->setup("fonts/roboto");
    }

    /// Puts a list on the root at kPlace and lets it start.
    template <typename List>
    std::shared_ptr<List> place(std::shared_ptr<List> list) {
        auto holder = engine::Entity::create("list");
        list->setXY(kPlace.x, kPlace.y);
        holder->addComponent(list);
        run->root().addChild(holder);
        run->frame();
        return list;
    }
    /// Listens to a list's three signals, in the order they come.
    void listen(DropDownSelection& list) {
        auto owner = list.shared_from_this();
        list.signalOnSelectedElement.connect(*owner,
                                             [this](const std::string& text) { heard.push_back("selected " + text); });
        list.signalOnDropDownOpened.connect(*owner, [this] { heard.push_back("opened"); });
        list.signalOnDropDownClosed.connect(*owner, [this] { heard.push_back("closed"); });
    }

    void tapAt(engine::Point at) {
        for (auto type : {platform::InputEvent::Type::PointerDown, platform::InputEvent::Type::PointerUp}) {
            platform::InputEvent event;
            event.type = type;
            event.x = at.x;
            event.y = at.y;
            run->device().inject(event);
            run->frame();
        }
    }
    /// A tap on the middle of row `index` as the list lays it out.
    void tapRow(const DropDownSelection& list, int index) {
        tapAt({list.x.get(), list.y.get() + list.getHeight() * index});
    }
    /// A tap on a part of the device's picker.
    void tapPicker(const std::string& partName) {
        auto front = device::DeviceDialogs::of(run->root())->frontDialog();
        ASSERT_TRUE(front) << "no picker is open";
        auto sprite = front->part(partName);
        ASSERT_TRUE(sprite) << partName;
        const engine::Rect box = sprite->boundsOfSubtree();
        auto parent = sprite->entityPointer()->parentPointer()->sprite();
        tapAt(parent->viewTransform().apply({box.x + box.width / 2, box.y + box.height / 2}));
    }
    bool isPickerOpen() { return device::DeviceDialogs::of(run->root())->frontDialog() != nullptr; }

    static std::vector<std::string> texts(const DropDownSelection& list) {
        std::vector<std::string> result;
        for (const auto& element : list.getElementsArray()) {
            result.push_back(element->getElementString());
        }
        return result;
    }
    /// The texts of the rows a player sees, in order.
    static std::vector<std::string> shownTexts(const DropDownSelection& list) {
        std::vector<std::string> result;
        for (const auto& element : list.getElementsArray()) {
            if (element->isVisible()) {
                result.push_back(element->getElementString());
            }
        }
        return result;
    }

    brazemire::testing::TestPacks packs;
    std::unique_ptr<brazemire::testing::SteppedRun> run;
    std::shared_ptr<DebugOverlay> overlay;
    std::vector<std::string> heard;
};

} // namespace brazemire::gantrel::testing
