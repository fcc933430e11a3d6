/*
 * Round-trips a record copy and a version list through the records storage and an in-memory
 * key-value store. Writes go out through the callback given to the storage, while reads are
 * answered by the SaveManager, and only once the settle queue has run.
 */
#include "brazemire/data/records/RecordsStorage.h"

#include "brazemire/managers/SaveManager.h"
#include "engine/Entity.h"
#include "engine/SettleQueue.h"
#include "engine/TreeWalk.h"
#include "platform/KeyValueStore.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

TEST(SaveManagerRecordsStorage, AStoredCopyAndTheVersionsReadBackUnderTheSaveStoresKeys) {
    const auto store = platform::KeyValueStore::openInMemory();
    engine::SettleQueue settle;
    const auto queueOwner = engine::Entity::create("queue owner");
    const auto root = engine::Entity::create("root");
    const auto saves =
        std::make_shared<SaveManager>(SaveManager::Sources{*store, nullptr, settle, queueOwner->lifeToken()});
    root->addComponent(saves);
    engine::TreeWalk().start(*root);

    SaveManagerRecordsStorage storage(
        saves, [&](const std::string& key, const engine::Json& copy) { store->set(key, copy.dump()); });
    const engine::Json copy = *engine::Json::parse(R"({"version": "1_0_1", "data": {"n1": {"tip": "Newer"}}})");
    storage.saveCopy("tips", copy);
    storage.saveVersions(*engine::Json::parse(R"({"tips": "1_0_1"})"));
    // The key is the prefix jsonRecordDataMap- followed by the table's name. Changing either part
    // would leave copies that are already saved unread.
    EXPECT_TRUE(store->get("jsonRecordDataMap-tips").has_value());

    engine::Json readCopy;
    engine::Json readVersions;
    storage.loadCopy(
        "tips", *root, [&](const engine::Json& value) { readCopy = value; }, engine::Json());
    storage.loadVersions(
        *root, [&](const engine::Json& value) { readVersions = value; }, engine::Json());
    EXPECT_TRUE(readCopy.isAbsent()) << "answers come on a later frame";
    // One run of the due work answers both loads. Their callbacks write into readCopy and
    // readVersions by reference, so both locals must still be alive here.
    settle.runDue();
    EXPECT_EQ(readCopy, copy);
    EXPECT_EQ(readVersions["tips"].text(), "1_0_1");
    root->dispose();
}

} // namespace
} // namespace brazemire
