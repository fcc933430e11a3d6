/*
 * Renders the device dialogs and the toast, then checks the colours of chosen pixels in the
 * picture. SetUp fills a font pack, starts a stepped run at the screen size under test and lays a
 * cream backdrop whose asker opens the dialogs. Each test opens one dialog, steps frames so that
 * it and any input take effect, and calls shoot for the picture. Part names and shares of a part's
 * box are turned into view points, so the same checks hold at both screen sizes.
 */
#include "device/DeviceDialogs.h"
#include "device/DialogFixture.h"
#include "device/DialogKit.h"
#include "device/TextInputDialog.h"
#include "device/Toast.h"
#include "engine/Color.h"
#include "engine/FillSprite.h"
#include "engine/Runtime.h"
#include "engine/TextSprite.h"
#include "platform/Image.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>

namespace brazemire::device {
namespace {

namespace fs = std::filesystem;

/// The baked kit pictures, when the packs have been baked beside the sources.
fs::path bakedCommonPack() {
    // The result is an empty path when the variable is not set, and SetUp reads that as "no baked
    // pictures". A value of /src/tests/data leads to /src/build/assets/common, two folders up and
    // down again.
    const char* testData = std::getenv("BRAZEMIRE_TEST_DATA");
    return testData ? fs::path(testData) / ".." / ".." / "build" / "assets" / "common" : fs::path();
}

/// A run at a given screen size with the kit pictures when they are baked, over a cream backdrop.
class DialogLookTest : public ::testing::TestWithParam<platform::PixelSize> {
protected:
    void SetUp() override {
        const fs::path baked = bakedCommonPack();
        for (const char* picture : {DialogKit::kConfirmPicture, DialogKit::kCancelPicture, DialogKit::kRibbonPicture}) {
            const fs::path file = baked / (std::string(picture) + ".png");
            // With an empty pack path, file would be a bare name looked up in the working
            // directory, so emptiness is tested too. A picture that is not there is passed over
            // and the test still runs.
            if (!baked.empty() && fs::exists(file)) {
                packs.copyFile("fonts", std::string(picture) + ".png", file);
            }
        }
        packs.copyFile("fonts", "fonts/roboto.ttf", brazemire::testing::kRobotoFile);
        // The run is made only once the packs hold their files, because the next line loads the
        // "fonts" pack from them.
        run = std::make_unique<brazemire::testing::SteppedRun>(packs, GetParam());
        run->preload({"fonts"});
        auto backdrop = engine::Entity::create("backdrop");
        backdrop->addComponent(
            std::make_shared<engine::FillSprite>(engine::colorFromRgb(DialogKit::kCream), 4000, 4000));
        run->root().addChild(backdrop);
        asker = std::make_shared<testing::Asker>();
        // The asker sits on the backdrop's entity, so it is part of the run's tree before a dialog
        // is opened in its name.
        backdrop->addComponent(asker);
        dialogs = DeviceDialogs::of(run->root());
    }

    // Takes the picture and also writes it out as a PNG. A failed shot is recorded with EXPECT and
    // answered with an empty image, since ASSERT cannot be used in a function that returns a
    // value.
    platform::Image shoot(const std::string& name) {
        auto shot = run->runtime().takeShot();
        EXPECT_TRUE(shot.ok());
        if (!shot.ok()) {
            return {};
        }
        // Kept for a look with one's own eyes; the checks below do not need it.
        auto png = platform::encodePng(shot.value());
        if (png.ok()) {
            // The width is part of the name, so the pictures of the two screen sizes do not
            // overwrite each other.
            const fs::path file =
                fs::path(::testing::TempDir()) / (name + "-" + std::to_string(GetParam().width) + ".png");
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.value().data()),
                       static_cast<std::streamsize>(png.value().size()));
            std::cout << "shot: " << file << '\n';
        }
        return shot.value();
    }
    // Reads one pixel from rows of four bytes a pixel, dropping any fraction of the point. At
    // width 1025 the point {4, 4} gives (4 * 1025 + 4) * 4 = 16416. The point must lie inside the
    // picture.
    static engine::Rgba pixel(const platform::Image& image, engine::Point at) {
        const auto x = static_cast<std::size_t>(at.x);
        const auto y = static_cast<std::size_t>(at.y);
        const std::size_t offset = (y * static_cast<std::size_t>(image.size.width) + x) * 4;
        return {image.rgba[offset], image.rgba[offset + 1], image.rgba[offset + 2], image.rgba[offset + 3]};
    }
    /// The view point at a part's box, `fx` and `fy` of the way across it.
    engine::Point at(const std::string& partName, double fx, double fy) const {
        // A dialog must be open and have a part of this name.
        auto sprite = dialogs->frontDialog()->part(partName);
        const engine::Rect box = sprite->boundsOfSubtree();
        // The box is measured in the parent's coordinates, so the parent's transform is what
        // carries it to the view; the part's own would count its place twice.
        auto parent = sprite->entityPointer()->parentPointer()->sprite();
        return parent->viewTransform().apply({box.x + box.width * fx, box.y + box.height * fy});
    }
    // Compares red, green and blue and leaves alpha out. Each may be off by three: a wanted 200
    // accepts 197 to 203, which leaves room for rounding when colours are drawn.
    static bool near(engine::Rgba seen, std::uint32_t rgb) {
        const engine::Rgba want = engine::colorFromRgb(rgb);
        constexpr int kTolerance = 3;
        return std::abs(seen.r - want.r) <= kTolerance && std::abs(seen.g - want.g) <= kTolerance &&
               std::abs(seen.b - want.b) <= kTolerance;
    }

    // Declared before the run that is built from it, so it is destroyed after that run.
    brazemire::testing::TestPacks packs;
    std::unique_ptr<brazemire::testing::SteppedRun> run;
    std::shared_ptr<testing::Asker> asker;
    std::shared_ptr<DeviceDialogs> dialogs;
};

TEST_P(DialogLookTest, TheTextDialogDimsTheScreenAndShowsItsFieldAndCaret) {
    TextInputRequest request;
    request.title = "Username";
    request.message = "Specify your username.";
    request.prompt = "Type username here";
    // The answer is ignored, as only the look is under test here.
    dialogs->showTextInput(*asker, request, [](const TextInputResult&) {});
    run->frame();
    platform::InputEvent typed;
    typed.type = platform::InputEvent::Type::TextInput;
    typed.text = "Amélie Dubois";
    run->device().inject(typed);
    run->frame();
    const auto image = shoot("text-input");

    // This point lies in the screen's corner, away from the centred panel, so it shows the
    // backdrop through the dimming.
    const engine::Rgba corner = pixel(image, {4, 4});
    EXPECT_LT(corner.r, 160) << "the screen behind is dimmed";
    // The points keep to the edges of the parts, 3 percent in from the panel's left and 3 percent
    // from the field's right, to miss the text drawn in them.
    EXPECT_TRUE(near(pixel(image, at(ModalDialog::kPanelFace, 0.03, 0.5)), DialogKit::kCream));
    EXPECT_TRUE(near(pixel(image, at(TextInputDialog::kEntryField, 0.97, 0.5)), DialogKit::kWhite));
    const engine::Point caret = at("caret", 0.5, 0.5);
    EXPECT_TRUE(near(pixel(image, caret), DialogKit::kInk)) << "the caret is drawn where the entry ends";
}

TEST_P(DialogLookTest, ThePickerMarksItsRow) {
    dialogs->showListPicker(
        *asker, {"Geography", "Pick one", {"All", "France", "Italy", "Japan", "Mexico", "Morocco", "Peru", "Thailand"}},
        [](const ListPickerEvent&) {});
    run->frame();
    platform::InputEvent key;
    key.type = platform::InputEvent::Type::KeyDown;
    key.keyName = "down";
    // Two presses are needed for row 1: the first marks row 0 and the second moves the mark on.
    // Row 2 then serves as the unmarked row to compare with.
    run->device().inject(key);
    run->device().inject(key);
    run->frame();
    const auto image = shoot("list-picker");
    // High in the row and well to the right, this point shows the row's ground and not its label.
    // The dot is looked for near the left edge.
    EXPECT_TRUE(near(pixel(image, at("row_1", 0.8, 0.3)), DialogKit::kPaleGold));
    EXPECT_TRUE(near(pixel(image, at("row_2", 0.8, 0.3)), DialogKit::kWhite));
    EXPECT_TRUE(near(pixel(image, at("row_1", 0.05, 0.5)), DialogKit::kOrange)) << "the marked row's dot";
}

TEST_P(DialogLookTest, AToastIsADarkBoxLowOnTheScreen) {
    dialogs->showToast("Your progress was saved.");
    // Stops halfway through the time the toast stays fully shown, clear of both fades.
    run->runFor(Toast::kFadeInSeconds + Toast::kShownSeconds / 2);
    const auto image = shoot("toast");
    auto label = dialogs->shownToast()->entity()->getComponentFromChildren<engine::TextSprite>();
    // Six units under the text, in the label's own coordinates, is still on the toast's box but
    // past the letters.
    const engine::Point below = label->viewTransform().apply({label->naturalWidth() / 2, label->naturalHeight() + 6});
    // On the 1080 screen this asks for a point lower than 810.
    EXPECT_GT(below.y, GetParam().height * 0.75) << "it sits near the bottom";
    const engine::Rgba box = pixel(image, below);
    EXPECT_LT(box.r, 90) << "the box beneath the text is dark";
}

// Runs every test of the suite once for each size.
INSTANTIATE_TEST_SUITE_P(Screens, DialogLookTest,
                         ::testing::Values(platform::PixelSize{1025, 771}, platform::PixelSize{1920, 1080}));

} // namespace
} // namespace brazemire::device
