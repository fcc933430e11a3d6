/*
 * Follows toasts through their life by stepping the run for the toast's own time constants. The
 * tests check the fading, that a second toast waits until the first has gone, and that a touch
 * passes through to what lies below.
 */
#include "device/Toast.h"

#include "device/DeviceDialogs.h"
#include "device/DialogFixture.h"
#include "engine/FillSprite.h"
#include "engine/Runtime.h"
#include "engine/TextSprite.h"

#include <gtest/gtest.h>

namespace brazemire::device {
namespace {

class ToastTest : public testing::DialogFixture {};

TEST_F(ToastTest, AToastFadesInStaysAndFadesOutByItself) {
    dialogs->showToast("Saved to the cloud");
    run->frame();
    // Holding on to the toast lets the test ask whether it was disposed after the dialogs have let
    // it go.
    auto toast = dialogs->shownToast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text(), "Saved to the cloud");
    auto box = toast->entity()->sprite();
    run->runFor(Toast::kFadeInSeconds);
    EXPECT_DOUBLE_EQ(box->alpha.get(), 1);
    // Lands halfway through the fade out, where alpha must lie strictly between 0 and 1.
    run->runFor(Toast::kShownSeconds + Toast::kFadeOutSeconds / 2);
    EXPECT_GT(box->alpha.get(), 0);
    EXPECT_LT(box->alpha.get(), 1) << "it fades out";
    // The second half of the fade, plus one frame in which the toast is taken away.
    run->runFor(Toast::kFadeOutSeconds / 2 + brazemire::engine::Runtime::kFrameSeconds);
    EXPECT_EQ(dialogs->shownToast(), nullptr);
    EXPECT_TRUE(toast->isDisposed());
}

TEST_F(ToastTest, ToastsWaitForTheOneBeforeThem) {
    dialogs->showToast("first");
    dialogs->showToast("second");
    run->frame();
    EXPECT_EQ(dialogs->shownToast()->text(), "first");
    // A tenth of a second past the first toast's life leaves time for the second to appear, but
    // not to end.
    run->runFor(Toast::lifetimeSeconds() + 0.1);
    ASSERT_TRUE(dialogs->shownToast());
    EXPECT_EQ(dialogs->shownToast()->text(), "second");
    run->runFor(Toast::lifetimeSeconds() + 0.1);
    EXPECT_EQ(dialogs->shownToast(), nullptr);
}

TEST_F(ToastTest, ATouchOnAToastReachesWhatLiesBeneath) {
    auto under = engine::Entity::create("under");
    auto button = std::make_shared<engine::FillSprite>(engine::Rgba{255, 0, 0, 255}, 1025, 771);
    under->addComponent(button);
    // Index 0 puts the red button at the bottom of the tree, beneath whatever is shown later.
    run->root().addChildAt(under, 0);
    int presses = 0;
    button->signalPointerDown.connect(*asker, [&](const engine::PointerEvent&) { ++presses; });

    dialogs->showToast("Recipe learned!");
    run->runFor(Toast::kFadeInSeconds);
    auto label = dialogs->shownToast()->entity()->getComponentFromChildren<engine::TextSprite>();
    const engine::Point middle = label->viewTransform().apply({label->naturalWidth() / 2, label->naturalHeight() / 2});
    // The point is the middle of the text, so the toast is surely over the button there.
    tapAt(middle);
    EXPECT_EQ(presses, 1);
}

} // namespace
} // namespace brazemire::device
