/*
 * Declares a tavern tip and the records that hold the tips by location. The records are filled
 * during construction and only read afterwards, so references into the map stay good as long as
 * the records live. Tips are handed out as shared pointers and can outlive the records.
 */
#pragma once

#include "brazemire/enums/IconType.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
class Random;
} // namespace brazemire::engine

namespace brazemire {

struct PackagedTable;
class TableFiles;

/// One hint a tavern tells, with the picture shown beside it.
class Tip {
public:
    Tip(std::string tipID, std::string location, std::string tipType, std::string tipIconName,
        std::optional<IconType> tipIconType, std::string tipText)
        : _tipID(std::move(tipID)), _location(std::move(location)), _tipType(std::move(tipType)),
          _tipIconName(std::move(tipIconName)), _tipIconType(tipIconType), _tipText(std::move(tipText)) {}

    static std::shared_ptr<Tip> createFromJSON(const std::string& tipID, const engine::Json& row);

    const std::string& getTipID() const { return _tipID; }
    const std::string& getLocation() const { return _location; }
    const std::string& getTipIconName() const { return _tipIconName; }
    // Empty when the row names no icon type that the enum lookup knows.
    std::optional<IconType> getTipIconType() const { return _tipIconType; }
    const std::string& getTipText() const { return _tipText; }

private:
    std::string _tipID;
    std::string _location;
    std::string _tipType;
    std::string _tipIconName;
    std::optional<IconType> _tipIconType;
    std::string _tipText;
};

/// The tavern hints by location, "global" holding those told anywhere.
class TipsRecords {
public:
    static constexpr const char* kTableName = "tips";
    // Matched exactly against a row's "location" text, so a global tip must spell it this way.
    static constexpr const char* kGlobalLocation = "global";
    using TipList = std::vector<std::shared_ptr<Tip>>;

    TipsRecords(const TableFiles& files, const engine::Json& offered);
    // For a caller that already has the packaged copy, so that the table files are not read here.
    TipsRecords(const PackagedTable& packaged, const engine::Json& offered);

    std::shared_ptr<Tip> getTipByID(const std::string& tipID) const;
    /// A tip not yet heard at that location's tavern, else any global tip; null when there is none.
    std::shared_ptr<Tip> fetchRandomTip(const std::string& locationID, const std::vector<std::string>& heardTipIDs,
                                        engine::Random& random) const;
    // Takes no list of heard tips, so it may repeat one; null when no tip is global.
    std::shared_ptr<Tip> fetchRandomGlobalTip(engine::Random& random) const;
    const std::map<std::string, TipList>& fetchTipsMap() const { return _tipsMap; }
    // Returns a new list in the same order and leaves the given one as it was; ids that match no
    // tip have no effect.
    static TipList removeTipsToExclude(const TipList& tips, const std::vector<std::string>& tipIDs);

private:
    void populateTipsMap(const PackagedTable& packaged, const engine::Json& offered);
    static std::shared_ptr<Tip> pickOne(const TipList& tips, engine::Random& random);

    // Keyed by the location text of the tips inside.
    std::map<std::string, TipList> _tipsMap;
};

} // namespace brazemire
