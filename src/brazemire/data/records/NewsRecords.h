/*
 * Holds newspaper articles and corners as objects that offer only getters once built, and the
 * records class that owns both lists. A table row goes through a static createFromJSON into a
 * shared object, which the records class stores and later hands out again by trigger type or
 * article id. Callers therefore share the stored objects and receive no copies.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
// Declared only, since this header uses Json by reference; code that builds or reads a value needs
// the full header.
class Json;
}

namespace brazemire {

class TableFiles;

/// One newspaper article and the event that prints it.
class NewsArticle {
public:
    // Gathers the constructor's values under names, because eight neighbouring strings passed by
    // position could be swapped without an error from the compiler.
    struct Fields {
        std::string triggerType;
        // Both requirements start at 0, the same value that createFromJSON stores when the row
        // gives no number.
        int fameLevelRequirement = 0;
        int vedozTickRequirement = 0;
        std::string awardID;
        std::string chefRecruit;
        std::string articleID;
        std::string headlineText;
        std::string subHeadlineText;
        std::string articleImagePath;
        std::string articleText;
    };

    // Takes the fields by value and moves them in, so a caller that passes a temporary or a moved
    // object copies no strings.
    explicit NewsArticle(Fields fields) : _fields(std::move(fields)) {}
    static std::shared_ptr<NewsArticle> createFromJSON(const std::string& articleID, const engine::Json& row);

    const std::string& getTriggerType() const { return _fields.triggerType; }
    int getFameLevelRequirement() const { return _fields.fameLevelRequirement; }
    int getVedozTickRequirement() const { return _fields.vedozTickRequirement; }
    const std::string& getChefRecruit() const { return _fields.chefRecruit; }
    const std::string& getArticleID() const { return _fields.articleID; }
    const std::string& getHeadlineText() const { return _fields.headlineText; }
    const std::string& getSubHeadlineText() const { return _fields.subHeadlineText; }
    const std::string& getArticleImagePath() const { return _fields.articleImagePath; }
    const std::string& getArticleText() const { return _fields.articleText; }

private:
    Fields _fields;
};

/// The small column printed beside an article.
class NewsCorner {
public:
    // The first three arguments and the last are all plain strings, so their order matters:
    // article id, headline, portrait, text.
    NewsCorner(std::string triggerNewsID, std::string headlineText, std::string portraitPath, std::string cornerText)
        : _triggerNewsID(std::move(triggerNewsID)), _headlineText(std::move(headlineText)),
          _portraitPath(std::move(portraitPath)), _cornerText(std::move(cornerText)) {}

    static std::shared_ptr<NewsCorner> createFromJSON(const std::string& cornerID, const engine::Json& row);

    // The id of the article this corner belongs to, and the key that getNewsCornersByArticleID
    // compares.
    const std::string& getTriggerNewsID() const { return _triggerNewsID; }
    const std::string& getHeadlineText() const { return _headlineText; }
    const std::string& getPortraitPath() const { return _portraitPath; }
    const std::string& getCornerText() const { return _cornerText; }

private:
    std::string _triggerNewsID;
    std::string _headlineText;
    std::string _portraitPath;
    std::string _cornerText;
};

/// The newspaper's articles and corners.
class NewsRecords {
public:
    // Table names without an extension: the packaged reader adds ".json", so this one is read from
    // "news_articles.json".
    static constexpr const char* kArticlesTableName = "news_articles";
    static constexpr const char* kCornersTableName = "news_corner";

    NewsRecords(const TableFiles& files, const engine::Json& offeredArticles, const engine::Json& offeredCorners);

    /// The articles of a trigger, compared exactly, in table order.
    std::vector<std::shared_ptr<NewsArticle>> getArticlesWithTriggerType(const std::string& triggerType) const;
    // Exact comparison; an article without corners gives an empty list.
    std::vector<std::shared_ptr<NewsCorner>> getNewsCornersByArticleID(const std::string& articleID) const;

private:
    /// In table order: the newspaper takes the first article that qualifies.
    std::vector<std::shared_ptr<NewsArticle>> _newsArticleMap;
    /// By position in the corner table.
    std::map<std::size_t, std::shared_ptr<NewsCorner>> _newsCornerMap;
};

} // namespace brazemire
