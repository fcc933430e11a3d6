/*
 * Exercises the tooltip's timing, sounds, pointer handling and frame size, then the two help
 * buttons that own and show one. Time advances only when a test steps its ControlRun, so alpha can
 * be read at chosen moments of the fade. Presses reach both the button and the tooltip, and
 * several tests depend on which of them acts first. RowsTooltip and HelpInLayout supply a second
 * tooltip kind and a button at a known place.
 */
#include "pallimo/ui/Tooltip.h"

#include "engine/InputDispatcher.h"
#include "engine/TextSprite.h"
#include "gantrel/display/Scale9GridSprite.h"
#include "gantrel/ui/Button.h"
#include "gantrel/ui/ControlRun.h"
#include "gantrel/utils/ClickableArea.h"
#include "pallimo/creator/ui/EditorControls.h"
#include "pallimo/creator/ui/HelpIconButton.h"
#include "pallimo/ui/HelpIconButton.h"

#include <gtest/gtest.h>

namespace brazemire::pallimo {
namespace {

using brazemire::testing::ControlRun;
using brazemire::testing::kPlainLayout;

// Places the tooltip without showing it. The default width of 450 is the panel width that the
// frame test expects.
std::shared_ptr<Tooltip> tooltipAt(ControlRun& run, double x, double y, double width = 450) {
    auto tooltip = std::make_shared<Tooltip>(width);
    tooltip->setXY(x, y);
    run.place(tooltip);
    return tooltip;
}

// A show holds for two seconds and then fades. The second show comes at 1.5, so the hold ends at
// 3.5: alpha is still 1 at 3.4, partly down at 3.65 and 0 at 3.9. Counted from the first show, the
// fade would have begun at 2.0.
TEST(Tooltip, StaysUpTwoSecondsAfterTheLatestShow) {
    ControlRun run;
    auto tooltip = tooltipAt(run, 500, 300);
    EXPECT_DOUBLE_EQ(tooltip->alpha, 0) << "made hidden";
    const double start = run.now();
    tooltip->show();
    run.runUntil(start + 0.3);
    EXPECT_DOUBLE_EQ(tooltip->alpha, 1);
    EXPECT_EQ(run.soundsPlaying(), 1U);

    run.runUntil(start + 1.5);
    tooltip->show();
    run.runUntil(start + 3.4);
    EXPECT_DOUBLE_EQ(tooltip->alpha, 1) << "the second show started the count again";
    run.runUntil(start + 3.65);
    EXPECT_LT(tooltip->alpha, 1);
    run.runUntil(start + 3.9);
    EXPECT_DOUBLE_EQ(tooltip->alpha, 0);
}

TEST(Tooltip, APressAnywhereHidesItButNotThePressThatShowedIt) {
    ControlRun run;
    auto tooltip = tooltipAt(run, 500, 300);
    // Shown by a release: the next press hides it.
    tooltip->show();
    run.runFor(0.3);
    run.press(20, 20);
    run.runFor(0.3);
    EXPECT_DOUBLE_EQ(tooltip->alpha, 0);
    EXPECT_FALSE(tooltip->isShown());

    // Shown from inside a press: that press is not heard.
    auto input = engine::getRootComponent<engine::InputDispatcher>(run.root());
    auto showing = std::make_shared<engine::Sprite>();
    run.place(showing);
    // The handler calls show while the press is still being dispatched. If the tooltip also
    // reacted to that press, it would hide at once and alpha would not reach 1.
    input->onPointerDown(*showing, [tooltip](const engine::PointerEvent&) { tooltip->show(); });
    run.press(20, 20);
    run.release(20, 20);
    run.runFor(0.3);
    EXPECT_DOUBLE_EQ(tooltip->alpha, 1);
}

// The point (500, 300) lies on both the button and the tooltip. The hit test and the click count
// must come out the same whether the tooltip is hidden or shown, so one tap in each state gives
// two clicks.
TEST(Tooltip, NeverCatchesThePointerMeantForWhatLiesUnder) {
    ControlRun run;
    auto button = std::make_shared<gantrel::Button>(run.assets().getTexture("ui/buttons/button_bg_orange"));
    button->setXY(400, 280);
    run.place(button);
    int clicks = 0;
    button->signalOnClicked.connect(*button, [&clicks] { ++clicks; });
    auto tooltip = tooltipAt(run, 500, 300);
    tooltip->setText("Press the button underneath");
    run.frame();

    auto input = engine::getRootComponent<engine::InputDispatcher>(run.root());
    EXPECT_EQ(input->spriteAt(500, 300).get(), button.get()) << "hidden";
    run.tap(500, 300);
    tooltip->show();
    run.runFor(1.2);
    tooltip->show();
    run.runFor(0.3);
    EXPECT_EQ(input->spriteAt(500, 300).get(), button.get()) << "shown";
    run.tap(500, 300);
    EXPECT_EQ(clicks, 2);
}

TEST(Tooltip, FrameFollowsTheText) {
    ControlRun run;
    auto tooltip = tooltipAt(run, 500, 300);
    ASSERT_TRUE(tooltip->textSprite());
    EXPECT_EQ(tooltip->textSprite()->text(), "Tooltip");
    EXPECT_TRUE(tooltip->textSprite()->bold());
    EXPECT_DOUBLE_EQ(tooltip->textSprite()->fontSize(), Tooltip::kDefaultFontSize);
    // The panel has its full width from the start but no height until a text is set, even though
    // the text sprite already holds its default words.
    EXPECT_DOUBLE_EQ(tooltip->backgroundSprite()->panelHeight(), 0);
    EXPECT_DOUBLE_EQ(tooltip->backgroundSprite()->panelWidth(), 450);
    EXPECT_EQ(tooltip->backgroundSprite()->entity()->indexInParent(), 0U) << "the frame lies behind the text";

    // The scale is set before the text so that the height worked out for the new text includes it.
    // A text 30 high gives (30 + 20) * 1.5 + 20 = 95: the inner 20 is scaled with the text, the
    // outer 20 is not.
    tooltip->textSprite()->scaleY.set(1.5);
    tooltip->setText("Saffron gives the risotto its gold");
    const auto& text = *tooltip->textSprite();
    EXPECT_GT(text.naturalWidth(), 0);
    // Anchoring at half the natural width keeps the text centred, so the anchor has to change with
    // each new text.
    EXPECT_DOUBLE_EQ(text.anchorX, text.naturalWidth() / 2);
    EXPECT_DOUBLE_EQ(tooltip->backgroundSprite()->panelHeight(), (text.naturalHeight() + 20) * 1.5 + 20);
    EXPECT_DOUBLE_EQ(tooltip->backgroundSprite()->panelWidth(), 450) << "the width stays until asked";
    // The argument is the total extra width, not a margin for each side: a text 200 wide gets a
    // panel of 210.
    tooltip->wrapWidthToTextWidth(10);
    EXPECT_DOUBLE_EQ(tooltip->backgroundSprite()->panelWidth(), text.naturalWidth() + 10);
}

/// A tooltip of the game's other kind, as the game hands it in.
class RowsTooltip final : public Tooltip {
public:
    using Tooltip::Tooltip;
    // Drops the text, so setting it leaves the frame as it is. The frame gets its height only when
    // updateBackgroundSprite is called.
    void setText(const std::string&) override {}
    // The frame adds 20 to this, which makes the panel 110 high.
    double getTooltipTextHeight() const override { return 90; }

protected:
    void setupVectorTextSprite() override {}
};

/// A help button at (100, 100) of a layout; its area covers (100..150, 100..150).
struct HelpInLayout {
    explicit HelpInLayout(ControlRun& run, bool breakdown = false) {
        layout = run.build(kPlainLayout);
        // The empty holder makes the tooltip a child of the button itself. The maker is passed in
        // both cases but is used only when breakdown is true; otherwise the button makes a plain
        // tooltip.
        help = std::make_shared<HelpIconButton>(std::weak_ptr<engine::Entity>{}, 300, breakdown,
                                                [](double width) { return std::make_shared<RowsTooltip>(width); });
        help->setXY(100, 100);
        run.place(help, layout->entityPointer());
        run.frame();
    }
    std::shared_ptr<engine::SceneLayout> layout;
    std::shared_ptr<HelpIconButton> help;
};

TEST(HelpIconButton, PressInTheAreaShowsAndAPressWhileShownHides) {
    ControlRun run;
    HelpInLayout placed(run);
    auto tooltip = placed.help->get_tooltip();
    ASSERT_TRUE(tooltip);
    EXPECT_EQ(tooltip->entity()->parent(), placed.help->entity());

    run.tap(120, 130);
    run.runFor(0.3);
    EXPECT_DOUBLE_EQ(tooltip->alpha, 1);
    // Sounds from the first show may still be playing, so the next check compares with this count
    // and not with a fixed number.
    const std::size_t soundsAfterShow = run.soundsPlaying();

    // This press is heard twice. The button shows the tooltip again, which plays the sound, and
    // the tooltip, already up from the earlier tap, then hides itself. The result depends on that
    // order.
    run.tap(120, 130);
    EXPECT_GT(run.soundsPlaying(), soundsAfterShow) << "shown again first, with its sound";
    run.runFor(0.3);
    EXPECT_DOUBLE_EQ(tooltip->alpha, 0) << "then hidden by the same press";

    // The area ends at x = 150, so 160 misses it.
    run.tap(160, 130);
    run.runFor(0.3);
    EXPECT_DOUBLE_EQ(tooltip->alpha, 0) << "outside the area";
}

TEST(HelpIconButton, HiddenButtonGivesNoHelp) {
    ControlRun run;
    HelpInLayout placed(run);
    placed.help->setVisible(false);
    run.tap(120, 130);
    run.runFor(0.3);
    EXPECT_DOUBLE_EQ(placed.help->get_tooltip()->alpha, 0);
    // Silence proves that show was not called at all; alpha alone could not tell that from a
    // tooltip that was shown and hidden again.
    EXPECT_EQ(run.soundsPlaying(), 0U);
}

TEST(HelpIconButton, ATooltipHeldByAnotherLayerGoesWithTheButton) {
    ControlRun run;
    auto layer = engine::Entity::create("tooltips");
    run.root().addChild(layer);
    // With a holder given, the tooltip hangs under that entity and is no child of the button.
    // Disposing the button's entity therefore does not take it along by itself, and the button has
    // to remove it.
    auto help = std::make_shared<HelpIconButton>(layer, 300);
    auto holder = run.place(help);
    run.frame();
    ASSERT_EQ(layer->children().size(), 1U);
    EXPECT_EQ(layer->children().front(), help->get_tooltip()->entity());

    holder->dispose();
    run.frame();
    EXPECT_TRUE(layer->children().empty());
}

TEST(HelpIconButton, BuildsItsPartsOnceAndTheKindAsked) {
    ControlRun run;
    HelpInLayout plain(run);
    EXPECT_FALSE(std::dynamic_pointer_cast<RowsTooltip>(plain.help->get_tooltip()));
    EXPECT_DOUBLE_EQ(plain.help->getClickableArea()->areaWidth(), HelpIconButton::kAreaSize);

    auto area = plain.help->getClickableArea();
    auto elsewhere = engine::Entity::create("elsewhere");
    run.root().addChild(elsewhere);
    // Moving the component to another entity runs its adding step a second time. Getting the same
    // area back shows that the parts are built on the first add only.
    plain.help->entity()->removeComponent(engine::Sprite::kKind);
    elsewhere->addComponent(plain.help);
    EXPECT_EQ(plain.help->getClickableArea(), area) << "a later add builds nothing";

    HelpInLayout breakdown(run, true);
    auto rows = std::dynamic_pointer_cast<RowsTooltip>(breakdown.help->get_tooltip());
    ASSERT_TRUE(rows);
    EXPECT_DOUBLE_EQ(rows->backgroundSprite()->panelWidth(), 300);
    rows->setText("ignored");
    EXPECT_DOUBLE_EQ(rows->backgroundSprite()->panelHeight(), 0);
    rows->updateBackgroundSprite();
    EXPECT_DOUBLE_EQ(rows->backgroundSprite()->panelHeight(), 90 + 20);

    // The icon is set up by this separate call.
    breakdown.help->setupIconSprite();
    ASSERT_TRUE(breakdown.help->getIconSprite());
    EXPECT_DOUBLE_EQ(breakdown.help->getIconSprite()->naturalWidth(), 32);
}

TEST(PlacedHelpIconButton, ATapOnThePictureShowsAtThePressAndAgainAtTheRelease) {
    ControlRun run;
    creator::registerEditorControls(run.layouts().classes());
    auto layout = run.build(
        R"({"format": 1, "width": 1025, "height": 771, "layers": [{"name": "ui", "objects": [
            {"name": "help", "type": "image", "picture": "ui/icons/ui_icons#help_icon_small", "x": 600, "y": 400,
             "class": "pallimo.creator.ui.HelpIconButton", "properties": {"tooltipWidth": 380}}]}]})");
    ASSERT_TRUE(layout);
    auto placed = layout->find<creator::HelpIconButton>("help");
    ASSERT_TRUE(placed);
    auto tooltip = placed->get_tooltip();
    ASSERT_TRUE(tooltip) << "without a breakdown maker a plain tooltip serves";
    EXPECT_DOUBLE_EQ(tooltip->backgroundSprite()->panelWidth(), 380);
    ASSERT_TRUE(placed->get_clickableArea());

    const double start = run.now();
    // A tap is a press followed by a release, and each shows the tooltip, hence two sounds. The
    // two seconds count from the release, which comes a little after start, so alpha is still 1 at
    // start + 2.0.
    run.tap(610, 410);
    EXPECT_EQ(run.soundsPlaying(), 2U);
    run.runUntil(start + 2.0);
    EXPECT_DOUBLE_EQ(tooltip->alpha, 1) << "the count started again at the release";
    run.runUntil(start + 2.4);
    EXPECT_DOUBLE_EQ(tooltip->alpha, 0);
}

} // namespace
} // namespace brazemire::pallimo
