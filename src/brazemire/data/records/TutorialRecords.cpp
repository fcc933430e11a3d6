/*
 * Turns the tutorial table's rows into pages and files each under its section at the position its
 * sequence number gives. The constructor does all the work: it builds a page, rejects unusable
 * numbers, places the page, and closes gaps once every row is in. Lookups afterwards only read the
 * finished map.
 */
#include "brazemire/data/records/TutorialRecords.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableVersion.h"
#include "gantrel/debug/Debug.h"

#include <algorithm>

namespace brazemire {

std::shared_ptr<TutorialData> TutorialData::createFromJSON(const std::string& tutorialDataID, const engine::Json& row) {
    Fields fields;
    fields.tutorialDataID = tutorialDataID;
    fields.event = RowReader::text(row["event"]).value_or("");
    fields.section = RowReader::text(row["section"]).value_or("");
    fields.sequence = RowReader::integer(row["sequence"]);
    fields.dialogue = RowReader::text(row["dialogue"]).value_or("");
    fields.vedoriPose = RowReader::text(row["vedori_pose"]);
    fields.imageID = RowReader::text(row["image"]);
    // A missing cell is an empty optional, which never equals "yes", so the overlay stays off.
    fields.withOverlay = RowReader::text(row["with_overlay"]) == "yes";
    fields.musicTitle = RowReader::text(row["music"]);
    // An absent cell is stored as an explicit JSON null, so readers of the pointer have one empty
    // form to test.
    fields.pointerX = row["pointer_x"].isAbsent() ? engine::Json(nullptr) : row["pointer_x"];
    fields.pointerY = row["pointer_y"].isAbsent() ? engine::Json(nullptr) : row["pointer_y"];
    return std::make_shared<TutorialData>(std::move(fields));
}

TutorialRecords::TutorialRecords(const TableFiles& files, const engine::Json& offered) {
    const engine::Json table = TableVersion::choose(OfflineDatabaseReaderWriter::getData(kTableName, files), offered);
    for (const auto& row : table["data"].elements()) {
        auto page = TutorialData::createFromJSON(RowReader::text(row["id"]).value_or(""), row);
        // This must precede the index below: a sequence of 0 would wrap to a huge unsigned index,
        // and the upper limit bounds how far a single row can grow the vector.
        if (page->sequence() < 1 || page->sequence() > kMaxPageNumber) {
            gantrel::Debug::logWarning("Tutorial page " + page->getTutorialDataID() + " has no usable page number.");
            continue;
        }
        Pages& pages = _tutorialSectionMap[page->section()];
        const auto index = static_cast<std::size_t>(page->sequence() - 1);
        // Rows may come in any order. If sequence 3 arrives first, the section grows to three
        // slots, two of them null until their rows arrive.
        if (pages.size() <= index) {
            pages.resize(index + 1);
        }
        // When two rows share a section and sequence, the later one replaces the earlier.
        pages[index] = std::move(page);
    }
    // A section whose numbering has a gap keeps its pages in order, without a hole for the tutorial to fall into.
    for (auto& [section, pages] : _tutorialSectionMap) {
        // Sequences 1, 2 and 4 end up at indexes 0, 1 and 2, so from here on an index need not
        // equal sequence minus one.
        pages.erase(std::remove(pages.begin(), pages.end(), nullptr), pages.end());
    }
}

const TutorialRecords::Pages* TutorialRecords::getTutorialSequenceBySection(const std::string& sectionID) const {
    const auto found = _tutorialSectionMap.find(sectionID);
    // The pointer leads into this object's own map, so it must not outlive the records.
    return found == _tutorialSectionMap.end() ? nullptr : &found->second;
}

} // namespace brazemire
