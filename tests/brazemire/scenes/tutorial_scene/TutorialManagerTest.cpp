/*
 * Checks how tutorial sections are played, remembered and repaired when the manager starts. The
 * fixture holds its sections in a map that the manager reads through a lookup function, and a save
 * manager on the same root keeps the list of cleared ones in an in-memory store. Saved lists and
 * debug settings must be in place before startManager, because the manager takes them into account
 * as it starts. The tests then run frames, tap through the pages and compare the scene stack, the
 * manager's list and the stored list.
 */
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"

#include "brazemire/config/DebugConfig.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/scenes/tutorial_scene/TutorialArrow.h"
#include "brazemire/scenes/tutorial_scene/TutorialScene.h"
#include "brazemire/ui/ScreenRun.h"
#include "brazemire/ui/dialogue/DialogueWindow.h"
#include "engine/Json.h"
#include "engine/RuntimeServices.h"
#include "engine/TextSprite.h"
#include "gantrel/scenes/EzScene.h"
#include "gantrel/text/HighlightableTextSprite.h"
#include "platform/KeyValueStore.h"

#include <gtest/gtest.h>
#include <map>

namespace brazemire {
namespace {

using testing::ScreenRun;
using Names = std::vector<std::string>;

// Builds one page with an id such as tutorial_intro_2. A null pose or image means the page has
// none, and pointer coordinates left out stay null, which keeps the arrow hidden.
std::shared_ptr<TutorialData> page(const std::string& section, int sequence, const char* line, const char* pose,
                                   const char* image, engine::Json pointerX = nullptr,
                                   engine::Json pointerY = nullptr) {
    TutorialData::Fields fields;
    fields.tutorialDataID = "tutorial_" + section + "_" + std::to_string(sequence);
    fields.section = section;
    fields.sequence = sequence;
    fields.dialogue = line;
    // The pointer is tested first because building a string from a null pointer is undefined; an
    // absent pose has to become an empty optional.
    fields.vedoriPose = pose ? std::optional<std::string>(pose) : std::nullopt;
    fields.imageID = image ? std::optional<std::string>(image) : std::nullopt;
    fields.pointerX = std::move(pointerX);
    fields.pointerY = std::move(pointerY);
    return std::make_shared<TutorialData>(std::move(fields));
}

/// The pictures a section shows, in a pack of the tutorial scene as the game ships it.
void addTutorialPacks(brazemire::testing::TestPacks& packs) {
    // The layout is the one the game ships, while the pictures are plain ones of a given size.
    packs.copyFile("tutorial_scene", "TutorialScene.scene",
                   std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/tutorial_scene/TutorialScene.scene");
    packs.addPicture("tutorial_scene", "images/tutorial_pot.png", 300, 200);
    packs.addPicture("tutorial_scene", "images/tutorial_market.png", 320, 200);
    packs.catalogue().setRequiredPacks("TutorialScene", {"tutorial_scene"});
    packs.addPicture("boot", "ui/chat/chatbox_bg.png", 820, 210);
    packs.addPicture("boot", "transparent.png", 4, 4);
    packs.addPicture("boot", "pose/chef_vedori_neutral.png", 160, 360);
    packs.addPicture("boot", "pose/chef_vedori_success.png", 170, 360);
    // A second scene for the test in which a section is asked for while another screen is
    // arriving.
    packs.addScene("Other", "other");
}

class TutorialManagerTest : public ::testing::Test {
protected:
    TutorialManagerTest() : screen({1025, 771}, addTutorialPacks) {
        // The save manager shares the root's own settle queue, so running frames of the screen is
        // enough to deliver its answers.
        auto& services = *screen.root().getComponent<engine::RuntimeServices>();
        save = std::make_shared<SaveManager>(
            SaveManager::Sources{*store, nullptr, services.settleQueue(), services.settleQueueAlive().lock()});
        screen.root().addComponent(save);
        // The three pages differ on purpose: picture without arrow, arrow at (856, 683) without
        // picture or pose, then a picture again. Turning the pages must therefore both show and
        // hide each of the two.
        sections["intro"] = {page("intro", 1, "Bonjour! This is our kitchen.", "chef_vedori_success", "tutorial_pot"),
                             page("intro", 2, "Tap the \"pot\" to begin.", nullptr, nullptr, 856, 683),
                             page("intro", 3, "Allez!", "chef_vedori_neutral", "tutorial_market")};
        sections["short"] = {page("short", 1, "Just one thing.", nullptr, nullptr)};
    }

    void startManager() {
        // The lookup hands out a pointer into the fixture's map, so a section must stay in place
        // while the manager uses it. Null means there is no such section.
        manager = std::make_shared<TutorialManager>([this](const std::string& id) -> const TutorialRecords::Pages* {
            const auto found = sections.find(id);
            return found == sections.end() ? nullptr : &found->second;
        });
        screen.root().addComponent(manager);
        // A few frames for the saved list to be loaded; before that the manager doesn't know what
        // has been cleared.
        screen.run->frames(3);
    }

    Names stack() {
        Names names;
        for (const auto& scene : screen.run->director().scenes()) {
            auto shown = scene->getComponent<gantrel::EzScene>();
            names.push_back(shown ? shown->sceneName() : "?");
        }
        return names;
    }
    std::shared_ptr<TutorialScene> tutorialScene() {
        auto top = screen.manager->getTopScene();
        return top ? top->getComponentFromChildren<TutorialScene>() : nullptr;
    }
    // Reads the list from the store and not from the manager, so a test can tell what was really
    // saved. The flag separates a list that came from a load that did not answer.
    engine::Json storedList() {
        engine::Json stored;
        bool arrived = false;
        save->loadClearedTutorials(*save, [&](const engine::Json& list) {
            stored = list;
            arrived = true;
        });
        screen.run->frames(2);
        EXPECT_TRUE(arrived);
        return stored;
    }
    void tapAnywhere() { screen.tap(300, 300); }

    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    ScreenRun screen;
    std::shared_ptr<SaveManager> save;
    std::shared_ptr<TutorialManager> manager;
    std::map<std::string, TutorialRecords::Pages> sections;
};

TEST_F(TutorialManagerTest, ASectionPlaysPageByPageAndCallsBackOnceTheWindowHasGone) {
    screen.showScreen();
    startManager();
    int ended = 0;
    manager->startTutorial("intro", [&] { ++ended; });
    screen.run->runFor(0.5);
    ASSERT_EQ(stack(), (Names{"Screen", "TutorialScene"}));
    auto scene = tutorialScene();
    ASSERT_TRUE(scene);
    int advances = 0;
    scene->dialogueWindow()->signalOnSwitchedToNextDialogue.connect(*scene, [&] { ++advances; });

    // Waits until the first line is up and the guard against early taps has run out, with a tenth
    // of a second to spare; otherwise the first tap might not turn the page.
    screen.run->runFor(TutorialScene::kDialogueDelaySeconds + DialogueWindow::kTapGuardSeconds + 0.1);
    auto& window = *scene->dialogueWindow();
    auto& image = *scene->tutorialImage();
    auto& arrow = *manager->getTutorialArrow();
    EXPECT_EQ(window.textSprite()->text(), "Bonjour! This is our kitchen.");
    EXPECT_TRUE(image.isVisible());
    EXPECT_FALSE(arrow.isVisible());

    tapAnywhere();
    // The quotes around a word in the page's text are markup, so they don't appear in the sprite's
    // text.
    EXPECT_EQ(window.textSprite()->text(), "Tap the pot to begin.") << "the marker goes, the word turns red";
    EXPECT_FALSE(image.isVisible()) << "a page without a picture hides the one before";
    EXPECT_TRUE(arrow.isVisible());
    EXPECT_DOUBLE_EQ(arrow.x, 856);

    tapAnywhere();
    EXPECT_EQ(window.textSprite()->text(), "Allez!");
    EXPECT_TRUE(image.isVisible());
    EXPECT_FALSE(arrow.isVisible());

    tapAnywhere();
    // One signal for each tap, including the one on the last page, which has no page to follow it.
    EXPECT_EQ(advances, 3);
    EXPECT_FALSE(image.isVisible());
    EXPECT_FALSE(arrow.isVisible());
    // The callback waits for the window's slide, so whoever started the section doesn't carry on
    // beneath a window still in view.
    EXPECT_EQ(ended, 0) << "the window slides away first";
    screen.run->runFor(DialogueWindow::kSlideSeconds + 0.1);
    EXPECT_EQ(ended, 1);
    screen.run->runFor(0.5);
    EXPECT_EQ(stack(), Names{"Screen"});
    EXPECT_TRUE(manager->hasClearedTutorial("intro"));
    EXPECT_EQ(storedList().dump(), R"(["intro"])");
    // A tap after the end must not reach the finished section and call back a second time.
    tapAnywhere();
    EXPECT_EQ(ended, 1);
}

TEST_F(TutorialManagerTest, ASectionAskedForWhileAScreenIsArrivingWaitsForIt) {
    screen.showScreen();
    startManager();
    bool ended = false;
    // The request for the section comes in the middle of this screen's arrival, with no frame run
    // in between. The section has to end up above the new screen, not below it or lost.
    ASSERT_TRUE(screen.manager->pushScene(std::make_shared<gantrel::testing::Probe>("Other", screen.journal)));
    manager->startTutorial("short", [&] { ended = true; });
    screen.run->runFor(2);
    EXPECT_EQ(stack(), (Names{"Screen", "Other", "TutorialScene"}));
    screen.run->runFor(1);
    tapAnywhere();
    screen.run->runFor(1);
    EXPECT_TRUE(ended);
    EXPECT_EQ(stack(), (Names{"Screen", "Other"}));
}

TEST_F(TutorialManagerTest, ASectionWithoutPagesCallsBackAtOnceAndMarksNothing) {
    screen.showScreen();
    startManager();
    bool ended = false;
    manager->startTutorial("no_such_section", [&] { ended = true; });
    // Checked before any frame runs: the callback comes from within startTutorial, so a caller
    // waiting on an unknown section isn't held up.
    EXPECT_TRUE(ended);
    screen.run->runFor(1);
    EXPECT_EQ(stack(), Names{"Screen"});
    EXPECT_FALSE(manager->hasClearedTutorial("no_such_section"));
}

TEST_F(TutorialManagerTest, ASectionPlayedTwiceStandsOnceInTheList) {
    screen.showScreen();
    startManager();
    for (int round = 0; round < 2; ++round) {
        // Starting a section doesn't depend on whether it was cleared before; here it plays both
        // times, and with no callback given.
        manager->startTutorial("short");
        screen.run->runFor(2);
        tapAnywhere();
        screen.run->runFor(1);
    }
    EXPECT_EQ(manager->clearedTutorialIDs(), Names{"short"});
    EXPECT_EQ(storedList().dump(), R"(["short"])");
}

TEST_F(TutorialManagerTest, SkippingEveryTutorialClearsEveryGateAndSavesNothing) {
    auto debug = std::make_shared<DebugConfig>();
    // The override is set and the component added before the manager starts. The gates then count
    // as passed although the list stays empty, so turning the setting off brings the tutorials
    // back.
    debug->setOverrides({{TutorialManager::kSkipAllTutorials, engine::Json(true)}});
    screen.root().addComponent(debug);
    screen.showScreen();
    startManager();
    EXPECT_TRUE(manager->hasClearedTutorial("start"));
    EXPECT_TRUE(manager->hasClearedAllTutorials());
    bool ended = false;
    manager->startTutorial("intro", [&] { ended = true; });
    EXPECT_TRUE(ended);
    screen.run->runFor(2);
    EXPECT_EQ(stack(), Names{"Screen"});
    EXPECT_TRUE(manager->clearedTutorialIDs().empty());
    EXPECT_EQ(storedList().dump(), "[]");
}

TEST_F(TutorialManagerTest, LeavingInTheMiddleOfTrainingReplaysChefManagementAndTraining) {
    // Training was begun, but its result section is missing. The manager then drops both base
    // sections, keeps start and stores the shortened list, so the player goes through the two
    // again.
    save->saveClearedTutorials(*engine::Json::parse(R"(["start", "base_chefmanagement", "base_training"])"));
    startManager();
    EXPECT_EQ(manager->clearedTutorialIDs(), Names{"start"});
    EXPECT_EQ(storedList().dump(), R"(["start"])");
}

TEST_F(TutorialManagerTest, AFinishedTrainingTutorialKeepsItsSections) {
    // With the result section present, the same two entries are left alone.
    save->saveClearedTutorials(
        *engine::Json::parse(R"(["base_chefmanagement", "base_training", "base_training_result"])"));
    startManager();
    EXPECT_EQ(manager->clearedTutorialIDs(), (Names{"base_chefmanagement", "base_training", "base_training_result"}));
    EXPECT_FALSE(manager->hasClearedTutorial("start"));
}

TEST_F(TutorialManagerTest, TheWholeTutorialNeedsEachOfItsFinalSections) {
    for (const char* missing : TutorialManager::kFinalSections) {
        engine::Json list = engine::Json::array();
        for (const char* section : TutorialManager::kFinalSections) {
            // Compares pointers, not text, which works because both come from the same array. Each
            // round saves the list with just one section left out.
            if (section != missing) {
                list.push(section);
            }
        }
        save->saveClearedTutorials(list);
        manager.reset();
        startManager();
        EXPECT_FALSE(manager->hasClearedAllTutorials()) << missing;
        manager->clearAllTutorials();
    }
    // These five are enough by themselves: earlier sections such as start or base_training need
    // not be in the list.
    save->saveClearedTutorials(*engine::Json::parse(
        R"(["world_questlog_firsttime", "base_training_result", "world_vedoz_firsttick", "store_firsttime",
            "world_minimap_firsttime"])"));
    startManager();
    EXPECT_TRUE(manager->hasClearedAllTutorials());
}

TEST_F(TutorialManagerTest, TheArrowBobsTenUnitsUpAndBackInTwoThirdsOfASecond) {
    screen.showScreen();
    startManager();
    auto& arrow = *manager->getTutorialArrow();
    arrow.show(856, 683);
    EXPECT_DOUBLE_EQ(arrow.x, 856);
    EXPECT_DOUBLE_EQ(arrow.y, 683);
    double highest = arrow.y;
    double lowest = arrow.y;
    // Forty frames make two thirds of a second. The y axis points down, so the ten units up go
    // from 683 to 673, and the highest point is the smallest value.
    for (int frame = 0; frame < 40; ++frame) {
        screen.run->frame();
        highest = std::min(highest, arrow.y.get());
        lowest = std::max(lowest, arrow.y.get());
        // Index 19 is the twentieth frame, a third of a second in, where the arrow turns round.
        if (frame == 19) {
            EXPECT_NEAR(arrow.y, 673, 1e-9) << "at the top after a third of a second";
        }
    }
    EXPECT_NEAR(arrow.y, 683, 1e-9) << "back at the bottom after two thirds";
    EXPECT_NEAR(highest, 673, 1e-9);
    EXPECT_NEAR(lowest, 683, 1e-9);

    arrow.hide();
    // Noted after hiding; a bob that kept running would have moved the arrow within the next 0.2
    // seconds.
    const double heldAt = arrow.y;
    screen.run->runFor(0.2);
    EXPECT_DOUBLE_EQ(arrow.y, heldAt) << "a hidden arrow stands still";
}

} // namespace
} // namespace brazemire
