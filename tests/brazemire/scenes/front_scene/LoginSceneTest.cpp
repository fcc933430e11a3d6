/*
 * Opens the login form over a base screen and checks that whoever opened it gets exactly one
 * answer, however the form goes away: by its close button, by back or by a switch of scene. The
 * callbacks write each record they receive as text into two lists, which the tests compare with
 * what they expect. Other tests cover the register form on top of it and the fitting of a typed
 * address. Input goes through the simulated device, so each step is followed by running the clock
 * until the scenes have settled.
 */
#include "brazemire/scenes/login_scene/LoginScene.h"

#include "brazemire/managers/LoginManager.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/LayoutBuilder.h"
#include "engine/SceneLayout.h"
#include "gantrel/scenes/EzScene.h"
#include "pallimo/creator/ui/EditorControls.h"
#include "platform/Input.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>

namespace brazemire {
namespace {

using testing::ScreenRun;
using Names = std::vector<std::string>;

std::string shippedLayout(const std::string& name = "LoginScene") {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/login_scene/" + name + ".scene");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void addLoginPacks(brazemire::testing::TestPacks& packs) {
    packs.addFile("login_scene", "LoginScene.scene", shippedLayout());
    packs.addFile("login_scene", "RegisterScene.scene", shippedLayout("RegisterScene"));
    packs.catalogue().setRequiredPacks("LoginScene", {"login_scene"});
    packs.catalogue().setRequiredPacks("RegisterScene", {"login_scene"});
    packs.addPicture("boot", "ui/windows/rounded_wide_window.png", 900, 526);
    packs.addPicture("boot", "ui/windows/header_bg.png", 520, 96);
    packs.addPicture("boot", "ui/buttons/button_bg_orange.png", 240, 86);
    packs.addPicture("boot", "ui/buttons/button_bg_red.png", 240, 86);
    packs.addPicture("boot", "ui/buttons/close_button.png", 72, 76);
    // A scene from another pack, used as the target when a test switches away from the open form.
    packs.addScene("Other", "other");
}

/// The login form over a screen, with a login manager on the root and the reports it made.
class LoginSceneTest : public ::testing::Test {
protected:
    LoginSceneTest() : screen({1025, 771}, addLoginPacks) {
        pallimo::creator::registerEditorControls(screen.root().getComponent<engine::LayoutBuilder>()->classes());
        screen.root().addComponent(loginManager);
        screen.showScreen();
    }

    void open(bool withLoginCallback) {
        auto onLogged = [this](const engine::Json& record) { logged.push_back(record.dump()); };
        auto onRegistered = [this](const engine::Json& record) { registered.push_back(record.dump()); };
        // The callback type is spelled out because a lambda and nullptr have no common type for
        // the conditional. With nullptr the form has only the register callback left to report to.
        screen.manager->pushScene(std::make_shared<LoginScene>(
            loginManager, withLoginCallback ? LoginScene::CredentialsCallback(onLogged) : nullptr, onRegistered));
        screen.run->runFor(1.5);
    }

    // Lists the scene names in the director's order, with the base screen first. A scene without
    // an EzScene component appears as "?", so it can't slip past a comparison unnoticed.
    Names stack() {
        Names names;
        for (const auto& scene : screen.run->director().scenes()) {
            auto shown = scene->getComponent<gantrel::EzScene>();
            names.push_back(shown ? shown->sceneName() : "?");
        }
        return names;
    }

    void tapOn(const char* name) {
        auto top = screen.manager->getTopScene();
        auto shown = top ? top->getComponentFromChildren<engine::SceneLayout>() : nullptr;
        ASSERT_TRUE(shown);
        engine::Sprite& face = *shown->findEntity(name)->sprite();
        // Taps the spot where the object's anchor is drawn. Going through the view transform turns
        // it into output pixels, so the tap lands whatever the layout's scale.
        const engine::Point centre = face.viewTransform().apply({face.anchorX.get(), face.anchorY.get()});
        screen.tap(centre.x, centre.y);
    }

    /// Types an entry into the open text-input dialog and confirms it.
    void typeAndConfirm(const std::string& text) {
        // The text, the press of Enter and its release are sent in that order, with a frame after
        // the text and after the press so that each is handled before the next arrives. The
        // release keeps Enter from counting as held down for a later entry.
        platform::InputEvent typed;
        typed.type = platform::InputEvent::Type::TextInput;
        typed.text = text;
        screen.run->device().inject(typed);
        screen.run->frame();
        platform::InputEvent enter;
        enter.type = platform::InputEvent::Type::KeyDown;
        enter.key = platform::Key::Enter;
        screen.run->device().inject(enter);
        screen.run->frame();
        enter.type = platform::InputEvent::Type::KeyUp;
        screen.run->device().inject(enter);
        screen.run->runFor(0.5);
    }

    /// Where a placed object is drawn, left and right, in the output's pixels.
    std::pair<double, double> drawnSpan(const char* name) {
        auto shown = screen.manager->getTopScene()->getComponentFromChildren<engine::SceneLayout>();
        engine::Sprite& face = *shown->findEntity(name)->sprite();
        const engine::Transform view = face.viewTransform();
        // Both corners go through the transform, so a label that was scaled down to fit is
        // measured at its drawn width and not at its natural one.
        return {view.apply({0, 0}).x, view.apply({face.naturalWidth(), face.naturalHeight()}).x};
    }

    // The reports outlive the run: a form still open at the end reports as the run unwinds it.
    Names logged;
    Names registered;
    std::shared_ptr<LoginManager> loginManager = std::make_shared<LoginManager>();
    ScreenRun screen;
};

TEST_F(LoginSceneTest, LeavingWithoutALoginReportsNullOnceToTheLoginCallback) {
    for (const char* way : {"close", "back"}) {
        // Both ways out run on the same fixture, so the report from the first must not count for
        // the second.
        logged.clear();
        open(true);
        ASSERT_EQ(stack(), (Names{"Screen", "LoginScene"})) << way;
        if (std::string(way) == "close") {
            tapOn("close_button");
        } else {
            screen.back();
        }
        // A further back while the form is leaving: it must neither report again nor close the
        // screen underneath.
        screen.back();
        screen.run->runFor(1);
        // Leaving without a login hands over a null record, whose dumped text is "null".
        EXPECT_EQ(logged, Names{"null"}) << way;
        EXPECT_TRUE(registered.empty()) << way;
        EXPECT_EQ(stack(), Names{"Screen"}) << way << ": the form closes itself only";
    }
}

TEST_F(LoginSceneTest, WithoutALoginCallbackTheNullGoesToTheRegisterCallback) {
    open(false);
    screen.back();
    screen.run->runFor(1);
    EXPECT_EQ(registered, Names{"null"});
}

TEST_F(LoginSceneTest, AFormUnwoundByASwitchStillAnswersItsOpenerOnce) {
    open(true);
    // The switch takes the form away with neither its close button nor back being used, so the
    // report has to come from its removal.
    screen.manager->switchScene(std::make_shared<gantrel::testing::Probe>("Other", screen.journal));
    screen.run->runFor(2);
    EXPECT_EQ(logged, Names{"null"});
}

TEST_F(LoginSceneTest, TheCloseButtonHidesBehindTheRegisterFormUntilThatCloses) {
    open(true);
    // Holds on to the login form's layout, because the sprite taken from it is looked at again
    // while the register form is the topmost scene.
    auto loginLayout = screen.manager->getTopScene()->getComponentFromChildren<engine::SceneLayout>();
    ASSERT_TRUE(loginLayout);
    const engine::Sprite& close = *loginLayout->findEntity("close_button")->sprite();
    tapOn("register_button");
    screen.run->runFor(1.5);
    ASSERT_EQ(stack(), (Names{"Screen", "LoginScene", "RegisterScene"}));
    EXPECT_FALSE(close.isVisible()) << "it would pass for the register form's own";
    tapOn("cancel_button");
    screen.run->runFor(1.5);
    ASSERT_EQ(stack(), (Names{"Screen", "LoginScene"}));
    EXPECT_TRUE(close.isVisible());
    // Coming back from the register form isn't leaving the login form, so nothing may be reported
    // yet.
    EXPECT_TRUE(logged.empty());
}

TEST_F(LoginSceneTest, ATypedAddressSitsCentredInItsBoxAndALongOneFitsInIt) {
    open(true);
    // Measured once, before anything is typed, and used as the frame for both addresses.
    const auto [boxLeft, boxRight] = drawnSpan("username_field");
    // The first has 8 characters and the second 60 + 12 = 72, to try both a label with room to
    // spare and one that has to be fitted into the box.
    for (const std::string& address : {std::string("al@x.org"), std::string(60, 'w') + "@example.org"}) {
        tapOn("username_label");
        screen.run->runFor(0.5);
        typeAndConfirm(address);
        // Makes sure the text dialog has closed, since the spans below are looked up in the
        // topmost scene.
        ASSERT_EQ(stack(), (Names{"Screen", "LoginScene"})) << address;
        const auto [left, right] = drawnSpan("username_label");
        // The middles may differ by one output pixel, which leaves room for rounding.
        EXPECT_NEAR((left + right) / 2, (boxLeft + boxRight) / 2, 1) << address;
        EXPECT_GT(left, boxLeft) << address;
        EXPECT_LT(right, boxRight) << address;
    }
}

} // namespace
} // namespace brazemire
