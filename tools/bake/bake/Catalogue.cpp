/*
 * Reads the app settings, pack lists, table rules and scene rows from three JSON files and answers
 * lookups on them. Each file has its own helper, which adds to a shared problem list and carries
 * on where it can, so that one run reports as much as possible. The pack list is read before the
 * table rules and scene rows because both name packs. Scene layouts then join the packs as assets,
 * and the names are checked last. A catalogue comes back only if the reading added no problem.
 */
#include "bake/Catalogue.h"

#include "bake/JsonSource.h"
#include "bake/PackPaths.h"
#include "bake/TableFile.h"

#include <array>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <regex>

namespace brazemire::bake {

namespace {

using Json = nlohmann::ordered_json;

// The poses every character of a kind is drawn in, and the reactions a judge voices.
const std::map<std::string, std::vector<std::string>> kPosesByKind = {
    {"judge", {"neutral", "wildcard"}},
    {"enemy", {"neutral", "taunt", "success", "failure"}},
    {"chef", {"neutral", "taunt", "success", "failure"}},
};
constexpr std::uintmax_t kBytesPerMegabyte = 1024 * 1024;
constexpr std::array<std::string_view, 3> kJudgeReactions = {"disgust", "neutral", "orgasmic"};

// Three lower-case labels joined by dots: a top-level domain, the maker's word and the product's.
const std::regex kApplicationId("[a-z][a-z0-9]*\\.[a-z][a-z0-9]*\\.[a-z][a-z0-9]*");

// Ties a file to the caller's problem list. It is passed by value, but the list is a reference, so
// all copies report to the same place.
struct Reader {
    std::filesystem::path file;
    Diagnostics& problems;

    void fail(const std::string& reason) { problems.push_back({file.string(), 0, reason}); }
};

// Goes through all the settings before giving up, so that several wrong ones are reported in one
// run. Settings come back only when every required one passed.
std::optional<AppSettings> readSettings(const Json& json, Reader reader) {
    if (!json.is_object()) {
        reader.fail("must hold a JSON object");
        return std::nullopt;
    }
    AppSettings settings;
    bool complete = true;
    auto need = [&](const char* key, auto check) {
        // contains() has to come first, because reading a missing key of a const Json through []
        // is undefined.
        if (!json.contains(key) || !check(json[key])) {
            reader.fail(std::string("needs \"") + key + "\" of the right type");
            complete = false;
            return false;
        }
        return true;
    };
    if (need("width", [](const Json& v) { return v.is_number_integer() && v.get<int>() > 0; })) {
        settings.width = json["width"].get<int>();
    }
    if (need("height", [](const Json& v) { return v.is_number_integer() && v.get<int>() > 0; })) {
        settings.height = json["height"].get<int>();
    }
    // Comparing a value of another type with a text gives false, so no separate type test is
    // needed.
    if (need("orientation", [](const Json& v) { return v == "landscape" || v == "portrait"; })) {
        settings.orientation = json["orientation"].get<std::string>();
    }
    if (need("fullscreen", [](const Json& v) { return v.is_boolean(); })) {
        settings.fullscreen = json["fullscreen"].get<bool>();
    }
    // The type is tested before get(), which throws on anything but a text. The whole id must
    // match: "org.studio.game" passes, while "org.studio" and "org.Studio.game" do not.
    if (need("id",
             [](const Json& v) { return v.is_string() && std::regex_match(v.get<std::string>(), kApplicationId); })) {
        settings.id = json["id"].get<std::string>();
    }
    // The budget may be left out, which keeps the default; if present it must be a whole number
    // above 0. A value of 150 becomes 157286400 bytes.
    if (json.contains("budgetMegabytes")) {
        if (need("budgetMegabytes", [](const Json& v) { return v.is_number_integer() && v.get<int>() > 0; })) {
            settings.budgetBytes = json["budgetMegabytes"].get<std::uintmax_t>() * kBytesPerMegabyte;
        }
    }
    if (!complete) {
        return std::nullopt;
    }
    return settings;
}

// A row of the wrong shape is reported and skipped. A repeated layout or a bad name is reported
// but the row is kept, so its packs are still looked at; read() gives no catalogue in either case.
std::vector<SceneRow> readScenes(const Json& json, Reader reader) {
    std::vector<SceneRow> rows;
    if (!json.is_array()) {
        reader.fail("must hold a list of rows");
        return rows;
    }
    std::set<std::string> layouts;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& row = json[i];
        // Rows are counted from 1 in messages, so index 0 is "row 1".
        std::string where = "row " + std::to_string(i + 1);
        if (!row.is_object() || !row.contains("layout") || !row["layout"].is_string() || !row.contains("packs") ||
            !row["packs"].is_array() || row["packs"].empty()) {
            reader.fail(where + " needs a \"layout\" and a non-empty list \"packs\"");
            continue;
        }
        // A row without "consulted" counts as consulted, and its packs must then exist in the pack
        // list.
        SceneRow scene{row["layout"].get<std::string>(), {}, row.value("consulted", true)};
        if (!layouts.insert(scene.layout).second) {
            reader.fail(where + ": the layout \"" + scene.layout + "\" has a row already");
        }
        // The name is checked with its extension, the form in which read() later adds it to a
        // pack.
        if (auto problem = PackPaths::fileNameProblem(scene.layout + std::string(Catalogue::kLayoutExtension))) {
            reader.fail(where + ": the layout name " + *problem);
        }
        for (const Json& pack : row["packs"]) {
            if (!pack.is_string()) {
                reader.fail(where + ": pack names are texts");
                continue;
            }
            scene.packs.push_back(pack.get<std::string>());
        }
        rows.push_back(std::move(scene));
    }
    return rows;
}

// Lists the assets that follow from one character. An enemy "bob" with the skin "red" has two
// looks and four poses, which gives eight poses such as "pose/enemy_bob_taunt_red". Each look adds
// three actor names, such as "actor/bob_red/bob_red.atlas", for 14 in all. The kind must be a key
// of kPosesByKind, or at() throws; readPacks() tests that before calling.
void addCharacter(const std::string& kind, const std::string& id, const std::vector<std::string>& skins,
                  std::set<std::string>& assets) {
    // The empty look is the character without a skin, so one with no skins still gets a full set
    // of names.
    std::vector<std::string> looks = {""};
    for (const std::string& skin : skins) {
        looks.push_back("_" + skin);
    }
    for (const std::string& look : looks) {
        for (const std::string& pose : kPosesByKind.at(kind)) {
            assets.insert(fmt::format("pose/{}_{}_{}{}", kind, id, pose, look));
        }
        const std::string actor = fmt::format("actor/{0}{1}/{0}{1}", id, look);
        assets.insert(actor + ".atlas");
        assets.insert(actor + ".json");
        assets.insert(actor);
    }
    // The voices do not depend on the look: a judge "bob" gets "sfx/bob_disgust_1" and two more,
    // however many skins there are.
    if (kind == "judge") {
        for (std::string_view reaction : kJudgeReactions) {
            assets.insert("sfx/" + id + "_" + std::string(reaction) + "_1");
        }
    }
}

void readPacks(const Json& json, Reader reader, std::map<std::string, std::set<std::string>>& packs) {
    if (!json.is_object() || !json.contains("packs") || !json["packs"].is_object()) {
        reader.fail("needs an object \"packs\" mapping pack names to asset names");
        return;
    }
    for (const auto& [pack, assets] : json["packs"].items()) {
        // The pack is entered before its list is tested, so a bad list does not also make every
        // later mention of the pack look unknown.
        std::set<std::string>& names = packs[pack];
        if (!assets.is_array()) {
            reader.fail("the assets of pack \"" + pack + "\" must be a list");
            continue;
        }
        for (const Json& asset : assets) {
            // insert() reports false for a name the set already holds, so this one test covers
            // repeats and values that are not texts. dump() can print a value of either sort.
            if (!asset.is_string() || !names.insert(asset.get<std::string>()).second) {
                reader.fail("pack \"" + pack + "\" lists " + asset.dump() + " twice or not as a text");
            }
        }
    }
    if (!json.contains("characters")) {
        return;
    }
    for (const auto& [kind, characters] : json["characters"].items()) {
        if (!kPosesByKind.contains(kind) || !characters.is_object()) {
            reader.fail("\"characters\" has the kind \"" + kind + "\"; the kinds are judge, enemy and chef");
            continue;
        }
        // packs[id] creates the character's pack if "packs" does not list it and adds to it
        // otherwise; names already there are merged without a complaint.
        for (const auto& [id, skins] : characters.items()) {
            if (!skins.is_array()) {
                reader.fail("the skins of \"" + id + "\" must be a list");
                continue;
            }
            std::vector<std::string> skinNames;
            for (const Json& skin : skins) {
                skinNames.push_back(skin.is_string() ? skin.get<std::string>() : "");
            }
            // A character's pack is named by its id.
            addCharacter(kind, id, skinNames, packs[id]);
        }
    }
}

// Needs the packs already filled by readPacks(), characters included, since a rule may only name a
// known pack. No "fromTables" simply means no rules.
std::vector<TableRule> readTableRules(const Json& json, Reader reader,
                                      const std::map<std::string, std::set<std::string>>& packs) {
    std::vector<TableRule> rules;
    if (!json.is_object() || !json.contains("fromTables")) {
        return rules;
    }
    for (const Json& rule : json["fromTables"]) {
        // value() gives a null for a missing key, so is_string() turns down missing and wrongly
        // typed entries alike.
        if (!rule.is_object() || !rule.value("pack", Json()).is_string() || !rule.value("table", Json()).is_string() ||
            !rule.value("asset", Json()).is_string() ||
            rule["asset"].get<std::string>().find("{}") == std::string::npos) {
            reader.fail("each of \"fromTables\" needs a \"pack\", a \"table\" and an \"asset\" holding \"{}\"");
            continue;
        }
        TableRule read{rule["pack"].get<std::string>(), rule["table"].get<std::string>(), rule.value("field", ""),
                       rule["asset"].get<std::string>()};
        if (!packs.contains(read.pack)) {
            reader.fail("\"fromTables\" names the pack \"" + read.pack + "\", which the pack list does not have");
            continue;
        }
        rules.push_back(std::move(read));
    }
    return rules;
}

// Also covers names that were derived from characters and scene rows, not only those written out
// in the pack list.
void checkNames(const std::map<std::string, std::set<std::string>>& packs, Reader reader) {
    for (const auto& [pack, assets] : packs) {
        if (auto problem = PackPaths::packNameProblem(pack)) {
            reader.fail("the pack name \"" + pack + "\" " + *problem);
        }
        for (const std::string& asset : assets) {
            if (auto problem = PackPaths::fileNameProblem(asset)) {
                reader.fail(fmt::format("the asset \"{}\" of pack \"{}\" {}", asset, pack, *problem));
            }
        }
    }
}

} // namespace

std::optional<Catalogue> Catalogue::read(const std::filesystem::path& folder, Diagnostics& problems) {
    // The caller's list may already hold problems from elsewhere, so success is judged by whether
    // it grew, not by whether it is empty.
    std::size_t before = problems.size();
    Catalogue catalogue;

    std::filesystem::path settingsFile = folder / kSettingsFile;
    if (std::optional<Json> json = JsonSource::read(settingsFile, problems)) {
        if (auto settings = readSettings(*json, {settingsFile, problems})) {
            catalogue._settings = *settings;
        }
    }
    std::filesystem::path packsFile = folder / kPacksFile;
    if (std::optional<Json> json = JsonSource::read(packsFile, problems)) {
        readPacks(*json, {packsFile, problems}, catalogue._packs);
        catalogue._tableRules = readTableRules(*json, {packsFile, problems}, catalogue._packs);
    }
    std::filesystem::path scenesFile = folder / kScenesFile;
    if (std::optional<Json> json = JsonSource::read(scenesFile, problems)) {
        catalogue._scenes = readScenes(*json, {scenesFile, problems});
    }
    for (const SceneRow& row : catalogue._scenes) {
        for (const std::string& pack : row.packs) {
            // Rows with "consulted" set to false may name packs that the list does not have.
            if (row.consulted && !catalogue.hasPack(pack)) {
                problems.push_back({scenesFile.string(), 0,
                                    "the row \"" + row.layout + "\" names the pack \"" + pack +
                                        "\", which the pack list does not have"});
            }
        }
        // The layout lies at the root of the row's first pack.
        catalogue._packs[row.packs.front()].insert(row.layout + std::string(kLayoutExtension));
    }
    // Comes after the scene rows so that the layouts they add are checked too; such problems are
    // reported against the packs file.
    checkNames(catalogue._packs, {packsFile, problems});
    if (problems.size() != before) {
        return std::nullopt;
    }
    return catalogue;
}

// Packs are searched in name order, so if several hold the asset, the first by name is returned.
// With tablePacksOnly, the packs that TableFile does not count as table packs are passed over.
std::optional<std::string> Catalogue::packHolding(const std::string& asset, bool tablePacksOnly) const {
    for (const auto& [pack, assets] : _packs) {
        if ((!tablePacksOnly || TableFile::isTablePack(pack)) && assets.contains(asset)) {
            return pack;
        }
    }
    return std::nullopt;
}

// The pointer leads into this catalogue's own rows and must not outlive it; an unknown layout
// gives null. read() rejects repeated layouts, so at most one row can match.
const SceneRow* Catalogue::row(const std::string& layout) const {
    for (const SceneRow& scene : _scenes) {
        if (scene.layout == layout) {
            return &scene;
        }
    }
    return nullptr;
}

} // namespace brazemire::bake
