/*
 * Loads the drawings and tables behind the food pictures, cross-checks them, and answers how an
 * ingredient looks and how a dish is served. load() reads the drawings first, since the ingredient
 * and dish tables name them, and returns a FoodArt only if no problem was added on the way. Emoji
 * names are checked separately by checkEmoji(), which takes the emoji set as an argument. The
 * queries rely on what loading has verified, such as known shapes and matching colour counts.
 */
#include "food/FoodArt.h"

#include "bake/JsonSource.h"
#include "food/EmojiSet.h"
#include "food/Tints.h"

#include <algorithm>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

namespace brazemire::bake::food {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kIngredientsTable = "tables/ingredients.json";
constexpr std::string_view kRecipesTable = "tables/recipes.json";
constexpr std::string_view kIngredientsFile = "ingredients.json";
constexpr std::string_view kDishesFile = "dishes.json";
// Matched as exact text, so a drawing must write the tag just like this, with no further
// attributes before or after the id.
constexpr std::string_view kFrontMarker = "<g id=\"front\">";
// Recipe rows use numbered columns, ingredient1 to ingredient5 and tag1 to tag3; columns with
// higher numbers are not read.
constexpr int kMaxRecipeIngredients = 5;
constexpr int kMaxRecipeTags = 3;

// The words accepted for "show". The message in readIngredients spells out the same four, and
// DishComposer::compose has a case for each, so a new word has to be added in all three places.
const std::map<std::string, Showing>& showingWords() {
    static const std::map<std::string, Showing> kWords = {
        {"piece", Showing::Piece}, {"garnish", Showing::Garnish}, {"speck", Showing::Speck}, {"tint", Showing::Tint}};
    return kWords;
}

std::string lower(std::string text) {
    // The parameter is unsigned char because tolower is undefined for negative values, which bytes
    // of non-ASCII text can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The inner SVG of a drawing file: what lies between its <svg ...> element's tags.
std::optional<std::string> innerOf(const std::string& text) {
    // Starting at "<svg" passes over an XML declaration or comment in front, and searching for the
    // closing tag from the end keeps nested svg elements whole. From `<svg
    // width="32"><path/></svg>` this leaves `<path/>`.
    std::size_t open = text.find("<svg");
    std::size_t start = open == std::string::npos ? open : text.find('>', open);
    std::size_t end = text.rfind("</svg>");
    if (start == std::string::npos || end == std::string::npos || end < start) {
        return std::nullopt;
    }
    return text.substr(start + 1, end - start - 1);
}

// The line of a key's row in a JSON object file, for diagnostics: the first line that quotes it as a key.
int lineOfKey(const std::string& text, const std::string& key) {
    return JsonSource::KeyLines(text).lineOf(key);
}

// Returns the highest placeholder number plus one, not the number of occurrences: a shape using
// {0}, {2} and {2} counts as 3 colours. One digit is matched, so a shape can take ten at most.
int placeholderCount(const std::string& shape) {
    static const std::regex kPlaceholder(R"(\{([0-9])\})");
    int count = 0;
    for (auto match = std::sregex_iterator(shape.begin(), shape.end(), kPlaceholder); match != std::sregex_iterator();
         ++match) {
        count = std::max(count, std::stoi((*match)[1].str()) + 1);
    }
    return count;
}

// Entries that are not three numbers are dropped without a report, and a value that is no list
// gives no slots. readDishes reports a base left without piece slots; garnish slots may be empty.
std::vector<Slot> slotsOf(const Json& list) {
    std::vector<Slot> slots;
    if (list.is_array()) {
        for (const Json& slot : list) {
            if (slot.is_array() && slot.size() == 3 && slot[0].is_number() && slot[1].is_number() &&
                slot[2].is_number()) {
                slots.push_back({slot[0].get<double>(), slot[1].get<double>(), slot[2].get<double>()});
            }
        }
    }
    return slots;
}

} // namespace

// Two ingredients with equal keys would look the same, which readIngredients forbids. The prefix
// keeps a shape and an emoji of the same name apart. `colors` keeps the spelling of the file and
// is lowered here, so #AABBCC and #aabbcc count as one colour; `recolor` was lowered when it was
// read.
std::string IngredientArt::sourceKey() const {
    std::string key = emoji.empty() ? "shape:" + shape : "emoji:" + emoji;
    for (const auto& [from, to] : recolor) {
        key += fmt::format(" {}>{}", from, to);
    }
    for (const std::string& colour : colors) {
        key += " " + lower(colour);
    }
    return key;
}

// Leaves out the recipe's id and line, so moving a row within the table does not change the text.
// Ingredients and tags go in by their order, so swapping two of them does.
std::string RecipeFacts::settingsText() const {
    std::string text = "type=" + type + " geography=" + geography + " ingredients=";
    for (const std::string& ingredient : ingredients) {
        text += ingredient + ",";
    }
    text += " tags=";
    for (const std::string& tag : tags) {
        text += tag + ",";
    }
    return text;
}

std::optional<FoodArt> FoodArt::load(const std::filesystem::path& contentRoot, Diagnostics& problems) {
    FoodArt art;
    // The results of the read steps are not looked at; growth of the problem list is what decides,
    // and problems the caller already had do not count.
    std::size_t before = problems.size();
    std::filesystem::path folder = contentRoot / kFolder;
    // Shapes have to be in place before readIngredients, which checks each named shape and its
    // number of colours.
    art.readDrawings(folder / "shapes", art._shapes, problems);
    std::map<std::string, std::string> vessels;
    std::map<std::string, std::string> bases;
    art.readDrawings(folder / "vessels", vessels, problems);
    art.readDrawings(folder / "bases", bases, problems);
    for (const auto& [name, inner] : vessels) {
        std::size_t front = inner.find(kFrontMarker);
        std::filesystem::path file = folder / "vessels" / (name + ".svg");
        if (front == std::string::npos) {
            problems.push_back({file.string(), 0, "needs a <g id=\"front\"> group for what covers the contents"});
            continue;
        }
        // Everything before the marker is drawn behind the food and the rest, marker included, in
        // front of it. The position 0, 0 and the scale 1 hold until readDishes fills in the real
        // ones.
        art._vessels[name] = {inner.substr(0, front), inner.substr(front), 0, 0, 1};
    }
    for (const auto& [name, inner] : bases) {
        art._bases[name].svg = inner;
    }
    art.readIngredients(contentRoot, problems);
    art.readDishes(contentRoot, problems);
    if (problems.size() != before) {
        return std::nullopt;
    }
    return art;
}

bool FoodArt::readDrawings(const std::filesystem::path& folder, std::map<std::string, std::string>& into,
                           Diagnostics& problems) {
    if (!std::filesystem::is_directory(folder)) {
        problems.push_back({folder.string(), 0, "is missing: the food pictures need it"});
        return false;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".svg") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no guaranteed order; sorting makes `_files` and the order of the
    // problems the same on every run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        _files.push_back(file);
        std::optional<std::string> text = JsonSource::readBytes(file);
        std::optional<std::string> inner = text ? innerOf(*text) : std::nullopt;
        if (!inner) {
            problems.push_back({file.string(), 0, "is not an SVG drawing"});
            continue;
        }
        // Drawings are known by file name without extension, so shapes/leaf.svg becomes "leaf".
        into[file.stem().string()] = *inner;
    }
    return true;
}

bool FoodArt::readIngredients(const std::filesystem::path& contentRoot, Diagnostics& problems) {
    std::filesystem::path tableFile = contentRoot / kIngredientsTable;
    std::filesystem::path artFile = contentRoot / kFolder / kIngredientsFile;
    // Read here just for its "show" defaults. readDishes adds this file to `_files`, so it is not
    // added here as well.
    std::filesystem::path dishesFile = contentRoot / kFolder / kDishesFile;
    _files.push_back(tableFile);
    _files.push_back(artFile);
    std::optional<Json> table = JsonSource::read(tableFile, problems);
    std::optional<Json> rows = JsonSource::read(artFile, problems);
    std::optional<Json> dishes = JsonSource::read(dishesFile, problems);
    std::optional<std::string> text = JsonSource::readBytes(artFile);
    if (!table || !rows || !dishes || !text || !table->contains("data") || !rows->is_object()) {
        if (table && rows && !rows->is_object()) {
            problems.push_back({artFile.string(), 1, "must be an object of ingredient id to picture source"});
        }
        return false;
    }
    const Json& defaults = (*dishes)["show"];
    // Maps each picture key to the first ingredient that used it, so that a duplicate can name its
    // twin.
    std::map<std::string, std::string> seen;
    JsonSource::KeyLines lines(*text);
    for (const auto& [id, row] : (*table)["data"].items()) {
        int line = lines.lineOf(id);
        if (!rows->contains(id)) {
            problems.push_back({artFile.string(), 0, "has no picture source for the ingredient \"" + id + "\""});
            continue;
        }
        const Json& art = (*rows)[id];
        IngredientArt ingredient;
        ingredient.id = id;
        ingredient.type = row.value("ingredientType", "");
        ingredient.line = line;
        ingredient.emoji = art.value("emoji", "");
        ingredient.shape = art.value("shape", "");
        // The two tests are equal when both names are given or both are missing, and both cases
        // are wrong.
        if (ingredient.emoji.empty() == ingredient.shape.empty()) {
            problems.push_back({artFile.string(), line, "\"" + id + "\" needs exactly one of \"emoji\" and \"shape\""});
            continue;
        }
        if (art.contains("recolor") && art["recolor"].is_object()) {
            for (const auto& [from, to] : art["recolor"].items()) {
                if (!Tints::valid(from) || !to.is_string() || !Tints::valid(to.get<std::string>())) {
                    problems.push_back({artFile.string(), line, "\"" + id + "\" swaps a colour that is not #rrggbb"});
                    // This skips the one colour swap, not the ingredient; checking goes on so that
                    // later faults in the same row are reported too.
                    continue;
                }
                // Stored in lower case because ingredientSvg and checkEmoji look colours up in
                // lower case.
                ingredient.recolor[lower(from)] = lower(to.get<std::string>());
            }
        }
        if (art.contains("colors") && art["colors"].is_array()) {
            for (const Json& colour : art["colors"]) {
                if (!colour.is_string() || !Tints::valid(colour.get<std::string>())) {
                    problems.push_back({artFile.string(), line, "\"" + id + "\" has a colour that is not #rrggbb"});
                    continue;
                }
                ingredient.colors.push_back(colour.get<std::string>());
            }
        }
        if (!ingredient.shape.empty()) {
            auto shape = _shapes.find(ingredient.shape);
            if (shape == _shapes.end()) {
                problems.push_back(
                    {artFile.string(), line, "\"" + id + "\" names the unknown shape \"" + ingredient.shape + "\""});
                continue;
            }
            // The count must match exactly: ingredientSvg fills as many placeholders as there are
            // colours, so one colour too few would leave a "{n}" in the drawing. A colour refused
            // above is missing from the count and so causes this problem as well.
            int wanted = placeholderCount(shape->second);
            if (static_cast<int>(ingredient.colors.size()) != wanted) {
                problems.push_back({artFile.string(), line,
                                    fmt::format("\"{}\" gives {} colours; the shape \"{}\" takes {}", id,
                                                ingredient.colors.size(), ingredient.shape, wanted)});
                continue;
            }
        }
        if (art.contains("tint")) {
            if (!art["tint"].is_string() || !Tints::valid(art["tint"].get<std::string>())) {
                problems.push_back({artFile.string(), line, "\"" + id + "\" has a tint that is not #rrggbb"});
                continue;
            }
            ingredient.tint = art["tint"].get<std::string>();
        }
        // The ingredient's own word wins, then the default for its type, then "piece".
        std::string showing = art.value("show", defaults.value(ingredient.type, "piece"));
        auto word = showingWords().find(showing);
        if (word == showingWords().end()) {
            problems.push_back({artFile.string(), line,
                                fmt::format("\"{}\" shows as \"{}\"; use piece, garnish, speck or tint", id, showing)});
            continue;
        }
        ingredient.showing = word->second;
        // Has to come after the colours and swaps are filled in, since they are part of the key.
        std::string key = ingredient.sourceKey();
        if (auto twin = seen.find(key); twin != seen.end()) {
            problems.push_back(
                {artFile.string(), line,
                 "\"" + id + "\" has the same picture as \"" + twin->second + "\"; no two may look alike"});
            continue;
        }
        seen.emplace(key, id);
        _ingredients.emplace(id, std::move(ingredient));
    }
    // The reverse check: the loop above finds ingredients without a picture, this one finds
    // pictures without an ingredient.
    for (const auto& [id, art] : rows->items()) {
        if (!(*table)["data"].contains(id)) {
            problems.push_back({artFile.string(), lineOfKey(*text, id),
                                "draws \"" + id + "\", which is not in the ingredients table"});
        }
    }
    return true;
}

// Completes the vessels and bases that load() created from the drawings, then reads the kinds and
// the rules, which may name only those. Names are checked in both directions for vessels: one
// placed without a drawing and one drawn without a place are both problems.
bool FoodArt::readDishes(const std::filesystem::path& contentRoot, Diagnostics& problems) {
    std::filesystem::path file = contentRoot / kFolder / kDishesFile;
    _files.push_back(file);
    std::optional<Json> dishes = JsonSource::read(file, problems);
    std::optional<std::string> text = JsonSource::readBytes(file);
    if (!dishes || !text) {
        return false;
    }
    for (const auto& [name, place] : (*dishes)["vessels"].items()) {
        auto vessel = _vessels.find(name);
        if (vessel == _vessels.end()) {
            problems.push_back({file.string(), lineOfKey(*text, name),
                                "places the vessel \"" + name + "\", which has no drawing in vessels/"});
            continue;
        }
        std::vector<double> at = place.value("at", std::vector<double>{});
        if (at.size() != 2) {
            problems.push_back({file.string(), lineOfKey(*text, name), "\"" + name + "\" needs \"at\": [x, y]"});
            continue;
        }
        vessel->second.x = at[0];
        vessel->second.y = at[1];
        vessel->second.scale = place.value("scale", 1.0);
    }
    for (const auto& [name, vessel] : _vessels) {
        if (!(*dishes)["vessels"].contains(name)) {
            problems.push_back({file.string(), 0, "does not place the opening of the vessel \"" + name + "\""});
        }
    }
    for (const auto& [name, layout] : (*dishes)["bases"].items()) {
        auto base = _bases.find(name);
        if (base == _bases.end()) {
            problems.push_back(
                {file.string(), lineOfKey(*text, name), "lays out the base \"" + name + "\", which has no drawing"});
            continue;
        }
        base->second.pieces = slotsOf(layout["pieces"]);
        base->second.garnish = slotsOf(layout["garnish"]);
        base->second.tint = layout.value("tint", "");
        // Without "specks" both radii are 0, which puts any specks of the dish on a single point
        // at the origin of the base.
        std::vector<double> specks = layout.value("specks", std::vector<double>{0, 0});
        if (!Tints::valid(base->second.tint) || base->second.pieces.empty() || specks.size() != 2) {
            problems.push_back({file.string(), lineOfKey(*text, name),
                                "\"" + name + "\" needs a \"tint\", \"pieces\" slots and \"specks\": [rx, ry]"});
            continue;
        }
        base->second.specks = {specks[0], specks[1]};
    }
    // Used for the kinds, which must name both a vessel and a base. The rules further down have
    // their own check because they may leave either one out.
    auto serving = [&](const Json& row, const std::string& where) -> std::optional<Serving> {
        Serving chosen{row.value("vessel", ""), row.value("base", "")};
        if (!_vessels.contains(chosen.vessel) || !_bases.contains(chosen.base)) {
            problems.push_back({file.string(), lineOfKey(*text, where),
                                "\"" + where + "\" serves in \"" + chosen.vessel + "\" with \"" + chosen.base +
                                    "\"; both must be drawn"});
            return std::nullopt;
        }
        return chosen;
    };
    for (const auto& [kind, row] : (*dishes)["kinds"].items()) {
        if (std::optional<Serving> chosen = serving(row, kind)) {
            _kinds[kind] = *chosen;
        }
    }
    for (const Json& row : (*dishes)["rules"]) {
        Rule rule;
        static const std::set<std::string> kFields = {"type", "geography", "tag", "ingredient", "id"};
        bool understood = row.contains("when") && row["when"].is_object();
        static const Json kNothing = Json::object();
        const Json& when = understood ? row["when"] : kNothing;
        for (const auto& [field, values] : when.items()) {
            // Once one field fails, `understood` stays false and no later field is converted. An
            // empty "when" object passes and gives a rule without conditions, which servingFor
            // applies to every recipe.
            understood = understood && kFields.contains(field) && values.is_array();
            if (understood) {
                rule.when[field] = values.get<std::vector<std::string>>();
            }
        }
        if (!understood) {
            problems.push_back(
                {file.string(), 0, "has a rule whose \"when\" is not lists of type, geography, tag, ingredient or id"});
            continue;
        }
        Serving chosen{row.value("vessel", ""), row.value("base", "")};
        // An empty name is allowed and means that the rule keeps what was chosen before it; only
        // names that are given must be drawn.
        if ((!chosen.vessel.empty() && !_vessels.contains(chosen.vessel)) ||
            (!chosen.base.empty() && !_bases.contains(chosen.base))) {
            problems.push_back({file.string(), 0,
                                "has a rule that serves in \"" + chosen.vessel + "\" with \"" + chosen.base +
                                    "\"; what it names must be drawn"});
            continue;
        }
        rule.serving = chosen;
        // Rules stay in file order, which servingFor depends on.
        _rules.push_back(std::move(rule));
    }
    return true;
}

// Gathers the raw facts and does not check that the ingredients or the type are known;
// DishComposer::compose reports those for the recipe it is given. Empty columns are passed over,
// so a row with just ingredient1 and ingredient3 yields a list of two.
std::optional<std::vector<RecipeFacts>> FoodArt::readRecipes(const std::filesystem::path& contentRoot,
                                                             Diagnostics& problems) {
    std::filesystem::path file = contentRoot / kRecipesTable;
    std::optional<Json> table = JsonSource::read(file, problems);
    std::optional<std::string> text = JsonSource::readBytes(file);
    if (!table || !text || !table->contains("data")) {
        return std::nullopt;
    }
    std::vector<RecipeFacts> recipes;
    JsonSource::KeyLines lines(*text);
    for (const auto& [id, row] : (*table)["data"].items()) {
        RecipeFacts recipe;
        recipe.id = id;
        recipe.line = lines.lineOf(id);
        recipe.type = row.value("type", "");
        recipe.geography = row.value("geography", "");
        for (int index = 1; index <= kMaxRecipeIngredients; ++index) {
            std::string key = fmt::format("ingredient{}", index);
            if (row.contains(key) && row[key].is_string()) {
                recipe.ingredients.push_back(row[key].get<std::string>());
            }
        }
        for (int index = 1; index <= kMaxRecipeTags; ++index) {
            std::string key = fmt::format("tag{}", index);
            if (row.contains(key) && row[key].is_string()) {
                recipe.tags.push_back(row[key].get<std::string>());
            }
        }
        recipes.push_back(std::move(recipe));
    }
    return recipes;
}

// Goes through the whole table and collects every mismatch, where ingredientSvg would report just
// the one ingredient it was asked for. Ingredients drawn from shapes are skipped.
Diagnostics FoodArt::checkEmoji(const EmojiSet& emoji) const {
    Diagnostics problems;
    std::filesystem::path file = std::filesystem::path(kFolder) / kIngredientsFile;
    for (const auto& [id, art] : _ingredients) {
        if (art.emoji.empty()) {
            continue;
        }
        std::optional<std::string> body = emoji.body(art.emoji);
        if (!body) {
            problems.push_back(
                {file.string(), art.line, "\"" + id + "\" names the emoji \"" + art.emoji + "\", which the set lacks"});
            continue;
        }
        for (const auto& [from, to] : art.recolor) {
            // Looks for the colour as a complete quoted attribute value, such as fill="#ffcc4d".
            // The body is lowered for the comparison because `from` is already in lower case.
            if (lower(*body).find("\"" + from + "\"") == std::string::npos) {
                problems.push_back(
                    {file.string(), art.line,
                     fmt::format("\"{}\" swaps {}, a colour the emoji \"{}\" does not use", id, from, art.emoji)});
            }
        }
    }
    return problems;
}

// Returns the inner SVG without an svg element around it. When it returns none it has added
// exactly one problem, and DishComposer::compose extends that last entry with the recipe's name.
std::optional<std::string> FoodArt::ingredientSvg(const std::string& id, const EmojiSet& emoji,
                                                  Diagnostics& problems) const {
    auto found = _ingredients.find(id);
    if (found == _ingredients.end()) {
        problems.push_back({std::string(kFolder) + "/" + std::string(kIngredientsFile), 0,
                            "has no picture source for the ingredient \"" + id + "\""});
        return std::nullopt;
    }
    const IngredientArt& art = found->second;
    if (!art.shape.empty()) {
        // at() finds the shape because readIngredients keeps no ingredient with an unknown one.
        std::string svg = _shapes.at(art.shape);
        for (std::size_t index = 0; index < art.colors.size(); ++index) {
            // Doubled braces are fmt's escape for literal ones, so index 0 gives "{0}".
            std::string placeholder = fmt::format("{{{}}}", index);
            // The search may resume at the same place because the inserted colour has the form
            // #rrggbb and so cannot contain a placeholder.
            for (std::size_t at = svg.find(placeholder); at != std::string::npos; at = svg.find(placeholder, at)) {
                svg.replace(at, placeholder.size(), art.colors[index]);
            }
        }
        return svg;
    }
    std::optional<std::string> body = emoji.body(art.emoji);
    if (!body) {
        problems.push_back({std::string(kFolder) + "/" + std::string(kIngredientsFile), art.line,
                            "\"" + id + "\" names the emoji \"" + art.emoji + "\", which the set lacks"});
        return std::nullopt;
    }
    static const std::regex kColour("#[0-9a-fA-F]{6}");
    if (art.recolor.empty()) {
        return *body;
    }
    // Built in one pass over the original body, so each colour is swapped at most once. With swaps
    // from red to blue and from blue to red the two change places; replacing one after the other
    // would turn both into the same colour.
    std::string result;
    std::size_t last = 0;
    for (auto match = std::sregex_iterator(body->begin(), body->end(), kColour); match != std::sregex_iterator();
         ++match) {
        std::string colour = lower(match->str());
        auto swap = art.recolor.find(colour);
        // Copies the text between the previous colour and this one. If a colour ends at 10 and the
        // next starts at 25, the 15 characters from 10 go in unchanged.
        result += body->substr(last, static_cast<std::size_t>(match->position()) - last);
        // A colour without a swap keeps its original spelling, since the lowered copy serves just
        // for the lookup.
        result += swap == art.recolor.end() ? match->str() : swap->second;
        last = static_cast<std::size_t>(match->position() + match->length());
    }
    result += body->substr(last);
    return result;
}

// Takes the first source there is: the stated tint, then the first listed colour, then the
// dominant colour of the finished drawing, which has any swaps already applied.
std::optional<std::string> FoodArt::tintOf(const std::string& id, const EmojiSet& emoji) const {
    auto found = _ingredients.find(id);
    if (found == _ingredients.end()) {
        return std::nullopt;
    }
    if (found->second.tint) {
        return found->second.tint;
    }
    if (!found->second.colors.empty()) {
        return found->second.colors.front();
    }
    // A drawing that cannot be made means no tint here and not a report, so its problems go into a
    // list that is thrown away.
    Diagnostics ignored;
    std::optional<std::string> svg = ingredientSvg(id, emoji, ignored);
    return svg ? Tints::dominant(*svg) : std::nullopt;
}

// Starts from the entry for the recipe's type and lets the rules change it. Vessel and base are
// overridden separately: if the kind gives a plate with rice, one rule names a bowl and a later
// one names soup, the result is a bowl with soup. A name that nothing sets stays empty, which the
// caller must check.
Serving FoodArt::servingFor(const RecipeFacts& recipe) const {
    Serving serving;
    if (auto kind = _kinds.find(recipe.type); kind != _kinds.end()) {
        serving = kind->second;
    }
    // True when the lists share at least one value. An empty `present` gives false, so a rule on
    // tags does not match a recipe without tags.
    auto holds = [](const std::vector<std::string>& wanted, const std::vector<std::string>& present) {
        return std::any_of(present.begin(), present.end(), [&](const std::string& value) {
            return std::find(wanted.begin(), wanted.end(), value) != wanted.end();
        });
    };
    // Later rules are more particular than earlier ones, so every rule that matches has its say in turn.
    for (const Rule& rule : _rules) {
        bool matches = true;
        // Values within a field are alternatives, but all fields must hold: a rule with two tags
        // and one geography needs either tag and that geography.
        for (const auto& [field, wanted] : rule.when) {
            if (field == "type") {
                matches = matches && holds(wanted, {recipe.type});
            } else if (field == "geography") {
                matches = matches && holds(wanted, {recipe.geography});
            } else if (field == "tag") {
                matches = matches && holds(wanted, recipe.tags);
            } else if (field == "ingredient") {
                matches = matches && holds(wanted, recipe.ingredients);
            } else if (field == "id") {
                matches = matches && holds(wanted, {recipe.id});
            } else {
                // readDishes accepts just the five names above. A field added there also needs a
                // branch here, or rules using it will not match.
                matches = false;
            }
        }
        if (matches) {
            serving.vessel = rule.serving.vessel.empty() ? serving.vessel : rule.serving.vessel;
            serving.base = rule.serving.base.empty() ? serving.base : rule.serving.base;
        }
    }
    return serving;
}

} // namespace brazemire::bake::food
