// Mutated player saves against the player's reader: whatever the store gives back, the game loads, plays on
// and saves again.

#include "FixtureTables.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/objects/player/Player.h"
#include "engine/Entity.h"
#include "engine/TreeWalk.h"
#include "support/Mutator.h"

namespace brazemire::test {
namespace {

class MapStub final : public WorldMapSaveSource {
public:
    WorldMapSaveParts currentWorldMapSaveParts() const override { return {}; }
};

class SavedValuesFuzz : public ::testing::Test {
protected:
    void SetUp() override {
        root->addComponent(tables->config());
        root->addComponent(tables);
        root->addComponent(skins);
    }

    /// A player loaded from `save` (a new game when none), started, and its save made again.
    engine::Json playFrom(const std::optional<engine::Json>& save) {
        auto holder = engine::Entity::create("player");
        root->addChild(holder);
        auto player = std::make_shared<Player>();
        holder->addComponent(player);
        if (save) {
            player->loadSaveData(*save);
        }
        player->setWorldMapSceneReferences(map, skins);
        engine::TreeWalk().start(*holder);
        engine::Json again = player->generateSaveData();
        holder->removeFromParent();
        return again;
    }

    std::shared_ptr<engine::Entity> root = engine::Entity::create("root");
    std::shared_ptr<FixtureTables> tables = std::make_shared<FixtureTables>();
    std::shared_ptr<SkinManager> skins = std::make_shared<SkinManager>();
    std::shared_ptr<MapStub> map = std::make_shared<MapStub>();
};

TEST_F(SavedValuesFuzz, PlayerLoadsAnySaveAndSavesItAgain) {
    engine::Json save = playFrom(std::nullopt);
    const std::string fresh = save.dump();
    save.set("gainedAwards", *engine::Json::parse(R"([{"awardID":"tamer_of_vedozes","awardInternalID":
        "tamer_of_vedozes","yearAwarded":3,"awardOwner":"vedori"}])"));
    save.set("clearedMilestones", *engine::Json::parse(R"(["DEFEATED_VEDOZ"])"));
    save.set("campersUnconsumed", *engine::Json::parse(R"([{"id":"c1","chefID":"maksim"}])"));
    fuzz("player save", {fresh, save.dump()}, 1500, [this](const std::string& text) {
        const auto parsed = engine::Json::parse(text);
        if (!parsed) {
            return;
        }
        const engine::Json again = playFrom(*parsed);
        // What it saves, it reads back the same.
        EXPECT_EQ(playFrom(again).dump(), again.dump());
    });
}

} // namespace
} // namespace brazemire::test
