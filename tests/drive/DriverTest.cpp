/*
 * Plays whole scripts through a Driver on the game's real start-up packs and checks what was
 * printed, which input reached the game and how a failure is worded. Play holds the packs, the
 * save folder, the streams and the options; its run reads the script, starts a driver, lets a hook
 * touch the runtime and then plays the commands. Options must therefore be changed before run is
 * called, and output is read after it returns. The last test keeps a driver of its own, because it
 * asks for reachable points and presses them after its script has ended.
 */
#include "drive/Driver.h"

#include "brazemire/StartupFixture.h"
#include "brazemire/scenes/loading_scene/LoadingScene.h"
#include "drive/DriveScript.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/PointerEvent.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "platform/Files.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace brazemire::drive {
namespace {

/// A save folder for one test, gone afterwards.
class SaveFolder {
public:
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for folders within one process. Just the name is made here; the folder itself is not
    // created.
    SaveFolder() {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("brazemire-drive-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    }
    ~SaveFolder() {
        // The overload with an error code keeps remove_all from throwing out of a destructor. A
        // folder that was never made is not an error to it either.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

/// Plays a script on the shipped start-up packs and keeps what it printed.
struct Play {
    testing::StartupPacks startup;
    SaveFolder saves;
    std::ostringstream out;
    std::ostringstream err;
    Driver::Options options;

    Play() {
        options.assetsFolder = startup.packs.folder();
        options.dataFolder = saves.path;
    }

    platform::Status run(const std::string& script, const std::function<void(engine::Runtime&)>& onStart = {}) {
        // The catalogue is taken here and not in the constructor, so that a test can still list
        // files in the packs after making the Play, as AProblemTheGameReportsFailsTheRun does.
        options.catalogue = startup.packs.catalogue();
        // The scripts played here have no include lines, so the file reader is left empty.
        auto commands = DriveScript({}).readText(script, "t.play", "");
        EXPECT_TRUE(commands) << (commands ? "" : commands.error());
        if (!commands) {
            return platform::Failure{commands.error()};
        }
        // The driver lives for this call alone and is gone before the streams and folders it was
        // given. The saves stay on disk until the Play itself ends, so a test can look at them
        // after the run.
        Driver driver(options, out, err);
        // A failed start is returned as it is, without calling the hook. With no hook, a started
        // driver plays at once.
        if (platform::Status started = driver.start(); !started || !onStart) {
            return started ? driver.play(*commands) : started;
        }
        // The hook runs between the start and the first command, so what it adds to the tree is
        // there for the whole script.
        onStart(driver.game()->runtime());
        return driver.play(*commands);
    }
};

TEST(Driver, PlaysTheStartUpToTheSplashAndReadsWhatIsShown) {
    Play play;
    const platform::Status played = play.run("await LoadingScene 10\n"
                                             "text message_label\n"
                                             "await SplashScene 10\n"
                                             "scene\n"
                                             "expect text title_label BRAZEMIRE\n"
                                             "tap title_label\n");
    ASSERT_TRUE(played) << played.error();
    // The commands print in script order, so the first line comes from text and the second from
    // scene.
    std::istringstream lines(play.out.str());
    std::string message;
    std::string stack;
    std::getline(lines, message);
    std::getline(lines, stack);
    // Which of the texts is shown is not fixed in this play, so the message is looked up in the
    // whole list.
    EXPECT_NE(std::find(LoadingScene::kCannedTexts.begin(), LoadingScene::kCannedTexts.end(), message),
              LoadingScene::kCannedTexts.end())
        << message;
    EXPECT_EQ(stack, "SplashScene");
}

/// Writes down what reaches the game from the device, as a screen's controller would hear it.
class InputLog final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 240;
    engine::ComponentKind kind() const override { return kKind; }
    std::vector<std::string> heard;

protected:
    void onAdded() override {
        // The dispatcher is looked up at the root from this component's entity, so that entity has
        // to be in the tree before the component is added to it.
        auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer());
        input->onPointerDown(*this, [this](const engine::PointerEvent& e) { note("down", e); });
        input->onPointerMove(*this, [this](const engine::PointerEvent& e) { note("move", e); });
        input->onPointerUp(*this, [this](const engine::PointerEvent& e) { note("up", e); });
        input->onKeyDown(*this, [this](const platform::InputEvent& e) { heard.push_back("key " + e.keyName); });
        input->onTextInput(*this, [this](const platform::InputEvent& e) { heard.push_back("text " + e.text); });
        input->onBack(*this, [this] { heard.push_back("back"); });
    }

private:
    void note(const char* phase, const engine::PointerEvent& event) {
        // The event holds its target weakly, so it is locked while the name is read. An event that
        // hits nothing is written with a dash, as in "down -".
        auto target = event.target.lock();
        engine::Entity* hit = target ? target->entityPointer() : nullptr;
        const std::string line = std::string(phase) + " " + (hit != nullptr ? hit->name() : "-");
        // A drag's moves are many; one line says they came.
        if (heard.empty() || heard.back() != line) {
            heard.push_back(line);
        }
    }
};

TEST(Driver, ActsThroughTheDevicesOwnEvents) {
    Play play;
    // The test keeps its own share of the log, since the driver that played the script is gone
    // when run returns.
    auto log = std::make_shared<InputLog>();
    const platform::Status played = play.run("await SplashScene 10\n"
                                             "tap title_label\n"
                                             "key enter\n"
                                             "key escape\n"
                                             "type Ana\n"
                                             "back\n"
                                             "drag 490 355 530 355\n",
                                             [&](engine::Runtime& runtime) {
                                                 // The holder joins the root before it gets the log,
                                                 // because onAdded looks for the input dispatcher at
                                                 // the root straight away.
                                                 auto holder = engine::Entity::create("input log");
                                                 runtime.root()->addChild(holder);
                                                 holder->addComponent(log);
                                             });
    ASSERT_TRUE(played) << played.error();
    // The press comes with the pointer's move there; Escape is also the back button, as on a desktop.
    const std::vector<std::string> expected{
        "move title_label", "down title_label",
        "up title_label",   "key return",
        "key escape",       "back",
        "text Ana",         "back",
        "down title_label", "move title_label",
        "up title_label",
    };
    // The tap gives move, down and up. The key named enter in the script is heard as return, and
    // key escape gives two entries, its key and a back. The drag starts and ends on the label, and
    // its run of moves there folds into one entry.
    EXPECT_EQ(log->heard, expected);
}

TEST(Driver, TheSameSeedPlaysTheSameGame) {
    // Kept apart from the plays, whose own folders go away at the end of each round, so that both
    // pictures are still there to compare after the loop.
    SaveFolder shots;
    std::vector<std::string> printed;
    for (int round = 0; round < 2; ++round) {
        // A new Play each round means new packs on disk and a new save folder, so nothing stored
        // in the first round can shape the second. The seed and the script are what they share,
        // apart from the picture's file name.
        Play play;
        play.options.seed = 7;
        const std::string shot = (shots.path / ("loading-" + std::to_string(round) + ".png")).string();
        const platform::Status played =
            play.run("await LoadingScene 10\nwait 0.5\ntext message_label\nshot " + shot + "\n");
        ASSERT_TRUE(played) << played.error();
        printed.push_back(play.out.str());
    }
    EXPECT_EQ(printed[0], printed[1]);
    auto first = platform::files::read(shots.path / "loading-0.png");
    auto second = platform::files::read(shots.path / "loading-1.png");
    ASSERT_TRUE(first && second);
    // Without a lower bound on the size, two empty files would pass the comparison below.
    EXPECT_GT(first->size(), 1000U) << "a picture of the screen was written";
    EXPECT_EQ(*first, *second) << "the two plays drew the same screen";
}

TEST(Driver, FailsNamingTheLineWhenAPlayerCouldNotDoIt) {
    struct Case {
        std::string line;
        std::string because;
        std::string before;
    };
    // The cases play with the splash on top, and each one's because is a part of the message it
    // must give. Text is compared with its case, so BRAZEMIRE is not Brazemire. Pointers count
    // from zero: /chefs/1/name is the name of the second chef, Bo, and /chefs/2 finds nothing in
    // an empty list.
    const std::vector<Case> cases{
        {"tap sun", "covered by \"title_label\""},
        {"tap no_such_thing", "places no object called \"no_such_thing\""},
        {"tap 1100 10", "off screen"},
        {"tap-cell 3 4", "no map is on top"},
        {"expect text title_label Brazemire", "shows \"BRAZEMIRE\", not \"Brazemire\""},
        {"await TitleScene 1", "TitleScene was not on top and settled within 1 s; the stack is [SplashScene]"},
        {"expect saved story /chefs/1/name \"Ana\"", "holds \"Bo\" at /chefs/1/name, not \"Ana\"",
         R"(store story {"chefs": [{"name": "Cy"}, {"name": "Bo"}]})"},
        {"expect saved story /chefs/2 {}", "holds nothing at /chefs/2", R"(store story {"chefs": []})"},
        {"expect saved nothingHere / 1", "nothing is stored under \"nothingHere\""},
    };
    for (const Case& c : cases) {
        Play play;
        const std::string before = c.before.empty() ? "" : c.before + "\n";
        const platform::Status played = play.run(before + "await SplashScene 10\n" + c.line + "\nwait 1\n");
        ASSERT_FALSE(played) << c.line;
        const std::string line = c.before.empty() ? "2" : "3";
        // The message begins with the place and the whole command and gives the reason after that,
        // as in "t.play:2: tap sun: " followed by what covers the sun.
        EXPECT_EQ(played.error().rfind("t.play:" + line + ": " + c.line + ": ", 0), 0U) << played.error();
        EXPECT_NE(played.error().find(c.because), std::string::npos) << played.error();
    }

    // The hidden sprite is looked for on the loading scene, while the cases above wait for the
    // splash first, so this one is played on its own.
    Play hidden;
    const platform::Status played = hidden.run("await LoadingScene 10\ntap animated_sprite\n");
    ASSERT_FALSE(played);
    EXPECT_NE(played.error().find("\"animated_sprite\" is hidden"), std::string::npos) << played.error();
}

TEST(Driver, AProblemTheGameReportsFailsTheRun) {
    Play play;
    // Has to come before run, which takes the catalogue from the packs. The splash pack then lists
    // a picture that its load cannot bring in.
    play.startup.packs.listFile("splash_scene", "pictures/lost.png");
    const platform::Status played = play.run("await LoadingScene 10\nawait SplashScene 10\n");
    ASSERT_FALSE(played);
    EXPECT_EQ(played.error().rfind("t.play:2: ", 0), 0U) << played.error();
    EXPECT_NE(played.error().find("pictures/lost.png"), std::string::npos) << played.error();
}

TEST(Driver, StoredValuesOutliveARestartAndTheDebugOverrideHolds) {
    Play play;
    play.options.debugOverrides["enableDebugOverlay"] = engine::Json(true);
    // The restarted game goes through its start-up again, so the splash is awaited a second time
    // before the saves are read.
    const platform::Status played = play.run(R"(store gameOptions {"isMuted": true, "zoomLevel": 1}
await SplashScene 10
restart
await SplashScene 10
saved gameOptions
expect saved gameOptions /isMuted true
expect saved gameOptions /zoomLevel 1
)");
    ASSERT_TRUE(played) << played.error();
    // The store line gave two settings and four come back. The game added canSkipCooking and
    // canSkipJudging, which shows that this is its own save and not the stored text. The
    // overridden enableDebugOverlay is not among the saved values.
    EXPECT_EQ(play.out.str(), R"({"isMuted":true,"canSkipCooking":false,"canSkipJudging":false,"zoomLevel":1})"
                              "\n")
        << "the options were read back and saved again by the game";
    // SaveFolder just picks a name, so the folder exists only if the play made it.
    EXPECT_TRUE(std::filesystem::exists(play.saves.path)) << "the saves were kept in the folder given";
}

/// A box of 100 design units at x, y on the root, over every scene, which may listen for presses.
std::shared_ptr<engine::Sprite> box(engine::Entity& on, const std::string& name, double x, double y, bool listens,
                                    int* releases = nullptr) {
    auto entity = engine::Entity::create(name);
    on.addChild(entity);
    auto sprite = std::make_shared<engine::FillSprite>(engine::Rgba{200, 80, 60, 255}, 100, 100);
    entity->addComponent(sprite);
    // The position is the box's top left corner: a box at 100, 100 reaches to 200, 200 and has its
    // middle at 150, 150, which is the point the test looks for.
    sprite->setXY(x, y);
    if (listens) {
        // Being connected is what makes the box listen, so this is done even without a counter.
        // With one, each release over the box adds one to it.
        sprite->signalPointerUp.connect(*sprite, [releases](const engine::PointerEvent&) {
            if (releases != nullptr) {
                ++*releases;
            }
        });
    }
    return sprite;
}

TEST(Driver, FindsWhatAPressWouldReach) {
    testing::StartupPacks startup;
    SaveFolder saves;
    std::ostringstream out;
    std::ostringstream err;
    Driver::Options options;
    options.assetsFolder = startup.packs.folder();
    options.catalogue = startup.packs.catalogue();
    options.dataFolder = saves.path;
    Driver driver(options, out, err);
    ASSERT_TRUE(driver.start());
    ASSERT_TRUE(driver.playText("await SplashScene 10\n"));
    engine::Entity& root = *driver.game()->runtime().root();
    int openReleases = 0;
    // Children of the root added later lie above earlier ones. All the boxes are therefore above
    // the splash, and "cover" hides "covered", which has the same position, although it does not
    // listen itself.
    box(root, "open", 100, 100, true, &openReleases);
    box(root, "hidden", 100, 300, true)->setVisible(false);
    box(root, "covered", 400, 100, true);
    box(root, "cover", 400, 100, false);
    box(root, "off screen", 2000, 100, true);

    const auto listening = driver.reachablePoints(Driver::Reach::Listening);
    const auto shown = driver.reachablePoints(Driver::Reach::Shown);
    // Comparing doubles exactly is fine here, since the middles are whole numbers: 100 + 100 / 2
    // is 150.
    const auto has = [](const std::vector<engine::Point>& points, double x, double y) {
        return std::any_of(points.begin(), points.end(), [&](engine::Point p) { return p.x == x && p.y == y; });
    };
    EXPECT_TRUE(has(listening, 150, 150));
    EXPECT_FALSE(has(listening, 150, 350)) << "a hidden button takes no press";
    EXPECT_FALSE(has(listening, 450, 150)) << "a covered button takes no press";
    // The point at 450, 150 belongs to "cover", which is shown but has no listener, so it appears
    // in the Shown list and is absent from the Listening one.
    EXPECT_TRUE(has(shown, 450, 150)) << "a picture counts where the screen may listen around it";
    EXPECT_FALSE(has(shown, 2050, 150));

    ASSERT_TRUE(driver.pressAt({150, 150}));
    EXPECT_EQ(openReleases, 1);
    // A drag from the cover that ends on the button is released on the button.
    ASSERT_TRUE(driver.dragAcross({450, 150}, {150, 150}));
    EXPECT_EQ(openReleases, 2);
}

} // namespace
} // namespace brazemire::drive
