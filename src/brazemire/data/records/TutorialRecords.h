#pragma once

#include "engine/Json.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {

class TableFiles;

/// One page of a tutorial section: Vedori's line, pose and picture, and where the arrow points.
class TutorialData {
public:
    struct Fields {
        std::string tutorialDataID;
        std::string event;
        std::string section;
        int sequence = 0;
        std::string dialogue;
        std::optional<std::string> vedoriPose;
        std::optional<std::string> imageID;
        bool withOverlay = false;
        std::optional<std::string> musicTitle;
        engine::Json pointerX;
        engine::Json pointerY;
    };

    explicit TutorialData(Fields fields) : _fields(std::move(fields)) {}
    static std::shared_ptr<TutorialData> createFromJSON(const std::string& tutorialDataID, const engine::Json& row);

    const std::string& getTutorialDataID() const { return _fields.tutorialDataID; }
    const std::string& getDialogue() const { return _fields.dialogue; }
    const std::optional<std::string>& getVedoriPose() const { return _fields.vedoriPose; }
    const std::optional<std::string>& getImageID() const { return _fields.imageID; }
    const std::optional<std::string>& getMusicTitle() const { return _fields.musicTitle; }
    /// As written; null hides the arrow.
    const engine::Json& getPointerX() const { return _fields.pointerX; }
    const engine::Json& getPointerY() const { return _fields.pointerY; }
    /// Read by the table alone, to put the page in its place.
    const std::string& section() const { return _fields.section; }
    int sequence() const { return _fields.sequence; }

private:
    Fields _fields;
};

/// The tutorial pages grouped by section, in page order.
class TutorialRecords {
public:
    static constexpr const char* kTableName = "tutorials";
    /// No section is longer; a page number beyond it is a fault of its row.
    static constexpr int kMaxPageNumber = 100;
    using Pages = std::vector<std::shared_ptr<TutorialData>>;

    TutorialRecords(const TableFiles& files, const engine::Json& offered);

    /// The section's pages, or null when the table has none of it.
    const Pages* getTutorialSequenceBySection(const std::string& sectionID) const;

private:
    std::map<std::string, Pages> _tutorialSectionMap;
};

} // namespace brazemire
