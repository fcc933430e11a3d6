#pragma once

#include "brazemire/data/records/RecordsStorage.h"
#include "brazemire/data/records/TableFiles.h"
#include "engine/Json.h"

#include <gtest/gtest.h>
#include <string>

namespace brazemire::testing {

/// A packaged table file of the usual form, its rows written as JSON text.
inline std::string tableText(const std::string& dataJson, const std::string& version = "1_0_0") {
    return R"({"version": ")" + version + R"(", "data": )" + dataJson + "}";
}

/// An offered copy of a table, as a download or a device copy would hand it in.
inline engine::Json offeredCopy(const std::string& dataJson, const std::string& version) {
    auto parsed = engine::Json::parse(tableText(dataJson, version));
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed ? *parsed : engine::Json();
}

/// Puts a packaged table of the usual form among the files.
inline void putTable(MemoryTableFiles& files, const std::string& name, const std::string& dataJson,
                     const std::string& version = "1_0_0") {
    files.put(name + ".json", tableText(dataJson, version));
}

/// A device that keeps no copies of the tables: every build reads the packaged files.
class NoStoredTables final : public RecordsStorage {
public:
    void loadVersions(const engine::Disposable&, Answer answer, engine::Json fallback) override { answer(fallback); }
    void saveVersions(const engine::Json&) override {}
    void loadCopy(const std::string&, const engine::Disposable&, Answer answer, engine::Json fallback) override {
        answer(fallback);
    }
    void saveCopy(const std::string&, const engine::Json&) override {}
};

} // namespace brazemire::testing
