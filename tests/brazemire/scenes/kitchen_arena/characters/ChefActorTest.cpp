/*
 * Checks how a chef figure picks its skeleton folder, replaces its placeholder picture, switches
 * animations, fades, and, as a selection button, reports releases. The fixture packs tiny
 * skeletons, and its tables and store deliberately disagree with that pack, so that each fallback
 * can be reached. A test places an actor with its own startup setup turned off, calls setup with a
 * chef and perhaps a skin, then steps frames and reads the state of the Spine movie. Problems
 * signalled by the services gather in one list that the tests inspect.
 */
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/ChefActor.h"

#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/StoreRecords.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/AnimatedChefSelectionButton.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/ChefFigureRoster.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/Json.h"
#include "engine/RuntimeServices.h"
#include "platform/Input.h"
#include "skeleton/Skeleton.h"
#include "spine_adapter/SkeletonPacks.h"
#include "spine_adapter/SpineData.h"
#include "spine_adapter/SpineMovie.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace brazemire {
namespace {

using testing::SteppedRun;
using testing::TestPacks;

/// A chef's skeleton with every animation a chef has; the region its body shows tells the chefs apart.
std::string chefSkeleton(const std::string& region) {
    std::string animations;
    for (const char* name : {"idle", "intro", "prep1", "prep2", "cook1", "cook2", "plating", "done", "happy", "sad",
                             "taunt", "panic", "passion"}) {
        // The comma is left out before the first animation only, which keeps the JSON valid. The
        // two keys hold the same angle, so nothing turns, but they give each animation a length of
        // 0.5 seconds, on which the one-shot test counts.
        animations += std::string(animations.empty() ? "" : ", ") + "\"" + name +
                      R"(": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 0}]}}})";
    }
    return R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
      "skins": {"default": {"body": {"body": {"path": ")" +
           region + R"(", "width": 8, "height": 8}}}}, "animations": {)" + animations + "}}";
}

// What is sold differs from what the fixture packs: astrid's plaid and vedori's white are sold
// without a skeleton, and astrid's blue has a skeleton without being sold.
constexpr const char* kStore = R"({"version": "1_0_0", "data": [
  {"item_id": "astrid_white", "category": "skins", "gs_shortcode": "skin_standard", "name": "White", "gem_cost": 20,
   "chef": "astrid"},
  {"item_id": "astrid_plaid", "category": "skins", "gs_shortcode": "skin_standard", "name": "Plaid", "gem_cost": 20,
   "chef": "astrid"},
  {"item_id": "vedori_white", "category": "skins", "gs_shortcode": "skin_standard", "name": "White", "gem_cost": 20,
   "chef": "vedori"}]})";

/// The chefs and enemies tables, as far as figures need them.
class CastTables final : public GameTables {
public:
    std::shared_ptr<Chef> fetchChefData(const ChefID&) override { return nullptr; }
    // The match is exact and in lower case, so an id written as Astrid has to be lowered before it
    // is compared here.
    bool doesChefExist(const ChefID& id) override { return id.chefIDString == "astrid" || id.chefIDString == "vedori"; }
    std::shared_ptr<Chef> fetchEnemyData(const ChefID&) override { return nullptr; }
    // Krimson is in the enemies table only, so his figure is found only if that table is asked as
    // well as the chefs.
    bool doesEnemyExist(const ChefID& id) override { return id.chefIDString == "krimson"; }
    bool doesJudgeExist(const JudgeID&) override { return false; }
    std::optional<std::string> getJudgeFullName(const JudgeID&) override { return std::nullopt; }
    std::shared_ptr<Recipe> createRecipeInstance(const RecipeID&) override { return nullptr; }
    std::shared_ptr<Ingredient> fetchIngredient(const std::string&, bool) override { return nullptr; }
    std::shared_ptr<ChefTrait> createTraitInstance(const std::string&) override { return nullptr; }
    std::shared_ptr<Award> getAwardByID(const std::string&) override { return nullptr; }
    std::shared_ptr<const FameLevel> getFameLevelByID(int) override { return nullptr; }
};

std::shared_ptr<const StoreRecords> storeTable() {
    MemoryTableFiles files;
    files.put("store.json", kStore);
    return std::make_shared<StoreRecords>(files, engine::Json());
}

// Base for the figure tests and the button tests. The constructor preloads the pack and puts the
// tables on the root; placing an actor and setting up its chef are left to each test.
class ChefActorTest : public ::testing::Test {
protected:
    ChefActorTest() : run(fill(packs)) {
        run.preload({"chefs"});
        auto& services = run.runtime().services();
        services.signalProblem.connect(services, [this](const std::string& problem) { problems.push_back(problem); });
        tables = std::make_shared<CastTables>();
        // On the root, where a setup call without a roster finds them.
        run.root().addComponent(tables);
    }

    static TestPacks& fill(TestPacks& packs) {
        using spine_adapter::test::addSkeleton;
        // Each folder names a region for its body. Keep these folders in step with the store above
        // and the case table below: adding astrid_plaid or vedori_white here would turn their
        // missing cases into found ones.
        addSkeleton(packs, "chefs", "actor/vedori", chefSkeleton("body"));
        addSkeleton(packs, "chefs", "actor/astrid", chefSkeleton("face_open"));
        addSkeleton(packs, "chefs", "actor/astrid_white", chefSkeleton("face_shut"));
        addSkeleton(packs, "chefs", "actor/krimson", chefSkeleton("side"));
        addSkeleton(packs, "chefs", "actor/astrid_blue", chefSkeleton("face_shut"));
        packs.addPicture("chefs", "stand_in.png", 20, 40);
        return packs;
    }

    /// A placed chef figure: its placeholder picture at (300, 500), started.
    template <typename T = ChefActor>
    std::shared_ptr<T> place(double scaleX = 1) {
        auto entity = engine::Entity::create("player_chef");
        run.root().addChild(entity);
        auto placeholder = std::make_shared<engine::ImageSprite>(run.assets().getTexture("stand_in"));
        placeholder->setXY(300, 500);
        entity->addComponent(placeholder);
        auto actor = std::make_shared<T>();
        // Set before the actor joins the entity and the first frame runs, so that the figure stays
        // a placeholder until the test calls setup itself.
        actor->setupOnStartup = false;
        actor->scaleX = scaleX;
        entity->addComponent(actor);
        run.frame();
        return actor;
    }

    ChefFigureRoster roster() const { return ChefFigureRoster(tables, store); }

    /// Which skeleton the figure shows, by its folder's name.
    static std::string shown(const ChefActor& actor) {
        // Before a setup there is no movie, and the word nothing stands for that, so this may be
        // called at any time.
        const auto& movie = actor.get_spineMoviePlayer();
        return movie ? movie->data()->name() : "nothing";
    }
    static std::string playing(const ChefActor& actor) {
        // Unlike shown, this needs a movie: call it only after a setup that built a figure. An
        // empty track 0 gives an empty name.
        const auto* entry = actor.get_spineMoviePlayer()->animationState().current(0);
        return entry != nullptr ? entry->animation->name() : "";
    }
    static int skeletons(const ChefActor& actor) {
        int count = 0;
        for (const auto& child : actor.entity()->children()) {
            // A disposed child does not count, so a replaced skeleton that is still listed would
            // not be taken for a second figure.
            count += (!child->isDisposed() && child->getComponent<spine_adapter::SpineMovie>()) ? 1 : 0;
        }
        return count;
    }

    // Must come before run, whose initializer fills packs and takes it.
    TestPacks packs;
    SteppedRun run;
    std::shared_ptr<CastTables> tables;
    std::shared_ptr<const StoreRecords> store = storeTable();
    std::vector<std::string> problems;
    // Stays empty unless a test connects the assets' missing signal to it, as the folder test
    // does.
    std::vector<std::string> missing;
};

TEST_F(ChefActorTest, AChefOrSkinWithoutAFigureShowsVedori) {
    struct Case {
        const char* chef;
        std::optional<std::string> skin;
        const char* folder;
        bool missing; // a figure the tables and store promise, which no loaded pack holds
    };
    // A figure needs a known chef, a skin that is the default or sold for that chef, and a loaded
    // folder. Failing any of these gives Vedori, but only the last is reported as missing: plaid
    // is sold and absent, so it counts 1, while blue is packed and unsold, so it counts 0.
    const std::vector<Case> cases{
        {"astrid", std::nullopt, "actor/astrid", false},
        {"astrid", "default", "actor/astrid", false},
        {"Astrid", "white", "actor/astrid_white", false},
        {"krimson", std::nullopt, "actor/krimson", false}, // an opponent of the enemies table
        {"astrid", "plaid", "actor/vedori", true},         // sold, but its folder is in no loaded pack
        {"astrid", "blue", "actor/vedori", false},         // packed, but the store sells no such skin
        {"astrid", "../../white", "actor/vedori", false},
        {"vedori", "white", "actor/vedori", true},       // sold, but not packed
        {"nobody", std::nullopt, "actor/vedori", false}, // no chef of the tables
        {"../astrid", std::nullopt, "actor/vedori", false},
    };
    run.assets().signalMissing.connect(run.assets(), [this](const std::string& name) { missing.push_back(name); });
    for (const Case& c : cases) {
        missing.clear();
        EXPECT_EQ(ChefActor::chooseFolder(ChefID(c.chef), c.skin, run.assets(), roster()), c.folder)
            << c.chef << " " << c.skin.value_or("(none)");
        // Exactly one report for a promised figure, however the folder is looked for, and none for
        // a request the tables or store rule out.
        EXPECT_EQ(missing.size(), c.missing ? 1U : 0U) << c.chef << " " << c.skin.value_or("(none)");
    }
    // The pack holds astrid_white and the tables know astrid, yet with no store the skin is not
    // known to be sold, so Vedori is shown.
    const ChefFigureRoster withoutStore(tables, nullptr);
    EXPECT_EQ(ChefActor::chooseFolder(ChefID("astrid"), "white", run.assets(), withoutStore), "actor/vedori");
    EXPECT_EQ(ChefActor::chooseFolder(ChefID("astrid"), "white", run.assets(), ChefFigureRoster(nullptr, store)),
              "actor/vedori")
        << "before the tables are built nobody has a figure";
}

TEST_F(ChefActorTest, SetupReplacesThePlaceholderAndStartsIdle) {
    auto actor = place(0.8);
    // Set after placing but before setup, which adds it to the placeholder's x: 300 + 5 = 305.
    actor->xOffset = 5;
    actor->setup(ChefID("astrid"), run.assets());
    EXPECT_EQ(shown(*actor), "astrid") << "the root's tables serve when no roster is given";
    EXPECT_EQ(actor->entity()->getComponent<engine::ImageSprite>(), nullptr);
    EXPECT_DOUBLE_EQ(actor->entity()->sprite()->x, 305);
    EXPECT_DOUBLE_EQ(actor->entity()->sprite()->scaleX, 0.8);
    run.frame();
    EXPECT_EQ(playing(*actor), "idle");
    EXPECT_TRUE(actor->get_spineMoviePlayer()->animationState().current(0)->loop);
}

TEST_F(ChefActorTest, ARebuildWithAnotherSkinLeavesExactlyOneSkeletonFacingRight) {
    auto actor = place(0.8);
    actor->setup(ChefID("astrid"), run.assets(), std::nullopt, roster());
    // Facing left negates the horizontal scale, 0.8 to -0.8, and leaves the vertical one alone.
    // This also leaves a mirrored, taunting figure behind, so the rebuild has something to reset.
    actor->loopTauntAnimation(LookDirection::LEFT);
    run.frame();
    EXPECT_EQ(playing(*actor), "taunt");
    EXPECT_DOUBLE_EQ(actor->entity()->sprite()->scaleX, -0.8) << "mirrored to face left";
    EXPECT_DOUBLE_EQ(actor->entity()->sprite()->scaleY, 1);

    // A copy, not a reference, so that the old movie can still be asked whether it was disposed
    // after setup has put another in its place.
    const auto first = actor->get_spineMoviePlayer();
    actor->setup(ChefID("astrid"), run.assets(), "white", roster());
    run.frame();
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(skeletons(*actor), 1);
    EXPECT_EQ(shown(*actor), "astrid_white");
    EXPECT_EQ(playing(*actor), "idle");
    EXPECT_DOUBLE_EQ(actor->entity()->sprite()->scaleX, 0.8) << "facing right again";
    EXPECT_DOUBLE_EQ(actor->entity()->sprite()->x, 300) << "the placeholder was replaced once";
    EXPECT_TRUE(problems.empty());
}

TEST_F(ChefActorTest, CookingAndPreparingPickTheirNumberedAnimations) {
    auto actor = place();
    actor->setup(ChefID("vedori"), run.assets(), std::nullopt, roster());
    actor->loopCookingAnimation(2);
    // Reads the loop that was requested rather than the track, so no frame has to run between the
    // calls.
    EXPECT_EQ(actor->get_spineMoviePlayer()->loopAnimation(), "cook2");
    std::set<std::string> cooking;
    std::set<std::string> preparing;
    // Without a number the actor picks one at random. Were both equally likely, twenty picks would
    // miss one of them about once in 500,000 runs.
    for (int i = 0; i < 20; ++i) {
        actor->loopCookingAnimation();
        cooking.insert(*actor->get_spineMoviePlayer()->loopAnimation());
        actor->loopPreparingAnimation();
        preparing.insert(*actor->get_spineMoviePlayer()->loopAnimation());
    }
    EXPECT_EQ(cooking, (std::set<std::string>{"cook1", "cook2"}));
    EXPECT_EQ(preparing, (std::set<std::string>{"prep1", "prep2"}));
}

TEST_F(ChefActorTest, AOneShotReturnsToTheLastLoop) {
    auto actor = place();
    actor->setup(ChefID("vedori"), run.assets(), std::nullopt, roster());
    actor->loopHappyAnimation();
    actor->playAnimation("intro");
    // Intro lasts 0.5 seconds: at 0.25 it is still playing, and at 0.75 the loop chosen before it
    // is back.
    run.runFor(0.25);
    EXPECT_EQ(playing(*actor), "intro");
    run.runFor(0.5);
    EXPECT_EQ(playing(*actor), "happy");
    // The skeletons have no such animation, so the request must leave the happy loop running and
    // add one problem.
    actor->loopAnimation("moonwalk");
    EXPECT_EQ(problems.size(), 1U) << "an animation the skeleton lacks is reported";
    run.runFor(0.1);
    EXPECT_EQ(playing(*actor), "happy");
}

TEST_F(ChefActorTest, HidingFadesThenHidesAndShowingFadesIn) {
    auto actor = place();
    actor->setup(ChefID("vedori"), run.assets(), std::nullopt, roster());
    const engine::Sprite& figure = *actor->entity()->sprite();
    actor->hide(0.5);
    // Halfway through a fade of 0.5 seconds alpha is near 0.5; the tolerance covers the frame on
    // which the time falls. The figure turns invisible only once the fade is over, checked at 0.55
    // seconds.
    run.runFor(0.25);
    EXPECT_TRUE(figure.isVisible());
    EXPECT_NEAR(figure.alpha, 0.5, 0.05);
    run.runFor(0.3);
    EXPECT_FALSE(figure.isVisible());

    actor->show(0.5);
    EXPECT_TRUE(figure.isVisible());
    // A fade in makes the figure visible at once but starts it from alpha 0, so it does not flash
    // at full strength.
    EXPECT_DOUBLE_EQ(figure.alpha, 0);
    run.runFor(0.6);
    EXPECT_DOUBLE_EQ(figure.alpha, 1);

    // Without a duration both calls act at once, so no frame runs before the checks, and show has
    // to bring alpha back to 1 as well.
    actor->hide();
    EXPECT_FALSE(figure.isVisible());
    actor->show();
    EXPECT_TRUE(figure.isVisible());
    EXPECT_DOUBLE_EQ(figure.alpha, 1);
}

TEST_F(ChefActorTest, AnActorWithoutAFigureIgnoresItsAnimations) {
    auto actor = place();
    // No setup came first, so there is no movie. The playing helper is avoided here because it
    // would dereference the null movie.
    actor->loopHappyAnimation();
    actor->playAnimation("intro");
    actor->faceAtDirectoin(LookDirection::LEFT);
    EXPECT_EQ(actor->get_spineMoviePlayer(), nullptr);
    EXPECT_TRUE(problems.empty());
}

class ChefSelectionButtonTest : public ChefActorTest {
protected:
    void release(double x, double y) {
        // Press and release fall on the same point, with a frame after each so that they arrive
        // one after the other.
        for (auto type : {platform::InputEvent::Type::PointerDown, platform::InputEvent::Type::PointerUp}) {
            platform::InputEvent event;
            event.type = type;
            event.x = x;
            event.y = y;
            run.device().inject(event);
            run.frame();
        }
    }
};

TEST_F(ChefSelectionButtonTest, AReleaseOverTheFigureTellsItsChef) {
    auto button = place<AnimatedChefSelectionButton>();
    std::vector<std::string> clicked;
    button->signalOnClicked.connect(*button, [&](const ChefID& id) { clicked.push_back(id.chefIDString); });
    release(320, 400);
    EXPECT_TRUE(clicked.empty()) << "nothing while no chef is set up";

    button->setup(ChefID("astrid"), run.assets(), std::nullopt, roster());
    EXPECT_EQ(button->getChefID()->chefIDString, "astrid");
    struct Case {
        double x, y;
        bool inside;
    };
    // The figure stands above its origin at (300, 500): from 250 to 480 across and from 250 to 500 down.
    for (const Case& c : {Case{320, 400, true}, Case{260, 260, true}, Case{240, 400, false}, Case{320, 520, false}}) {
        // The list gathers clicks over the whole test, so it is emptied before each point. The two
        // outside points miss by 10 to the left of 250 and by 20 below 500.
        clicked.clear();
        release(c.x, c.y);
        EXPECT_EQ(clicked.size(), c.inside ? 1U : 0U) << c.x << ", " << c.y;
    }
    button->hide();
    clicked.clear();
    release(320, 400);
    EXPECT_EQ(clicked, (std::vector<std::string>{"astrid"})) << "hidden or not, the rectangle hears releases";
}

} // namespace
} // namespace brazemire
