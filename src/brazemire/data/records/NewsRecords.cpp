/*
 * Turns the article and corner tables into shared objects at construction and answers lookups by
 * scanning them. Each table is chosen on its own between its packaged and offered version, so the
 * two may come from different sources. An article is tied to its corners by text alone: a corner's
 * trigger news id is compared with the article's id at lookup, and nothing checks that the article
 * exists.
 */
#include "brazemire/data/records/NewsRecords.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableVersion.h"

namespace brazemire {

namespace {

// Lets rows leave a text out: the article or corner is still built, with a default in that field.
std::string textOf(const engine::Json& value) {
    return RowReader::text(value).value_or("");
}

} // namespace

// The id comes from the row's key in the table, not from a column. A level or tick that is absent
// or unreadable becomes 0.
std::shared_ptr<NewsArticle> NewsArticle::createFromJSON(const std::string& articleID, const engine::Json& row) {
    Fields fields;
    fields.triggerType = textOf(row["trigger_type"]);
    fields.fameLevelRequirement = RowReader::integer(row["fame_level"]);
    fields.vedozTickRequirement = RowReader::integer(row["vedoz_tick"]);
    fields.awardID = textOf(row["award_id"]);
    fields.chefRecruit = textOf(row["chef_recruit"]);
    fields.articleID = articleID;
    fields.headlineText = textOf(row["article_headline"]);
    fields.subHeadlineText = textOf(row["article_subheadline"]);
    fields.articleImagePath = textOf(row["article_image"]);
    fields.articleText = textOf(row["article_text"]);
    return std::make_shared<NewsArticle>(std::move(fields));
}

std::shared_ptr<NewsCorner> NewsCorner::createFromJSON(const std::string& cornerID, const engine::Json& row) {
    (void)cornerID;
    return std::make_shared<NewsCorner>(textOf(row["trigger_news_id"]), textOf(row["corner_headline"]),
                                        textOf(row["corner_portrait"]), textOf(row["corner_text"]));
}

NewsRecords::NewsRecords(const TableFiles& files, const engine::Json& offeredArticles,
                         const engine::Json& offeredCorners) {
    const engine::Json articles =
        TableVersion::choose(OfflineDatabaseReaderWriter::getData(kArticlesTableName, files), offeredArticles);
    // Articles are the members of an object, keyed by id, whereas corners further down are the
    // elements of an array.
    for (const auto& [articleID, row] : articles["data"].members()) {
        _newsArticleMap.push_back(NewsArticle::createFromJSON(articleID, row));
    }
    const engine::Json corners =
        TableVersion::choose(OfflineDatabaseReaderWriter::getData(kCornersTableName, files), offeredCorners);
    std::size_t position = 0;
    for (const auto& row : corners["data"].elements()) {
        // Keyed by place in the array, so two corners with the same id or the same article are
        // both kept.
        _newsCornerMap[position] = NewsCorner::createFromJSON(textOf(row["corner_id"]), row);
        ++position;
    }
}

std::vector<std::shared_ptr<NewsArticle>>
NewsRecords::getArticlesWithTriggerType(const std::string& triggerType) const {
    std::vector<std::shared_ptr<NewsArticle>> found;
    for (const auto& article : _newsArticleMap) {
        if (article->getTriggerType() == triggerType) {
            found.push_back(article);
        }
    }
    return found;
}

std::vector<std::shared_ptr<NewsCorner>> NewsRecords::getNewsCornersByArticleID(const std::string& articleID) const {
    std::vector<std::shared_ptr<NewsCorner>> found;
    // The map iterates by ascending position, which returns an article's corners in table order.
    for (const auto& [position, corner] : _newsCornerMap) {
        if (corner->getTriggerNewsID() == articleID) {
            found.push_back(corner);
        }
    }
    return found;
}

} // namespace brazemire
