#pragma once

#include "bake/Diagnostic.h"

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::bake::food {

class EmojiSet;

/// How an ingredient shows in a dish: as pieces on top, as a few leaves, as specks, or only in the colour of
/// the sauce, broth or dough.
enum class Showing { Piece, Garnish, Speck, Tint };

/// Where one ingredient's picture comes from: an emoji of the set (perhaps with some colours swapped) or one
/// of our drawn shapes with its colours.
struct IngredientArt {
    std::string id;
    std::string type;
    int line = 0;
    std::string emoji;
    std::map<std::string, std::string> recolor;
    std::string shape;
    std::vector<std::string> colors;
    /// The colour it gives a sauce or surface, when it colours the dish at all.
    std::optional<std::string> tint;
    Showing showing = Showing::Piece;

    /// A text naming the picture exactly; two ingredients with the same one would look alike.
    std::string sourceKey() const;
};

/// A place in a base where a piece or a leaf goes, in the base's own units: centre and size.
struct Slot {
    double x = 0;
    double y = 0;
    double size = 0;
};

/// What a dish is served on or in: drawn behind and in front of its contents, with the centre and scale of
/// its opening, where the base is drawn.
struct Vessel {
    std::string back;
    std::string front;
    double x = 0;
    double y = 0;
    double scale = 1;
};

/// What fills the vessel (broth, rice, a cake), with the places where the ingredients go.
struct Base {
    std::string svg;
    std::string tint;
    std::vector<Slot> pieces;
    std::vector<Slot> garnish;
    /// Half-width and half-height of the ellipse that spice specks fall in.
    std::array<double, 2> specks{0, 0};
};

/// The few facts of a recipe row that decide its picture.
struct RecipeFacts {
    std::string id;
    std::string type;
    std::string geography;
    std::vector<std::string> tags;
    std::vector<std::string> ingredients;
    int line = 0;

    /// The facts as one line, the part of a step's settings that makes it bake again when the row changes.
    std::string settingsText() const;
};

/// A vessel and a base chosen for a dish.
struct Serving {
    std::string vessel;
    std::string base;
};

/// The food pictures' description under content/food-art: each ingredient's source, the drawn shapes, the
/// vessels and bases, and the rules that serve each kind of dish. Loading it checks everything that does not
/// need the emoji set, naming the file and row of each fault.
class FoodArt {
public:
    static constexpr std::string_view kFolder = "food-art";

    static std::optional<FoodArt> load(const std::filesystem::path& contentRoot, Diagnostics& problems);
    /// The recipe rows of the recipes table, in table order.
    static std::optional<std::vector<RecipeFacts>> readRecipes(const std::filesystem::path& contentRoot,
                                                               Diagnostics& problems);

    /// Every file the description is read from, for a step's inputs.
    const std::vector<std::filesystem::path>& files() const { return _files; }
    const std::map<std::string, IngredientArt>& ingredients() const { return _ingredients; }

    /// Problems with the emoji the rows name: unknown pictures, or swapped colours the picture lacks.
    Diagnostics checkEmoji(const EmojiSet& emoji) const;
    /// An ingredient's picture as SVG on a 32 x 32 grid, or none (with a problem) when its emoji is missing.
    std::optional<std::string> ingredientSvg(const std::string& id, const EmojiSet& emoji, Diagnostics& problems) const;
    /// The colour an ingredient gives a dish when it colours one.
    std::optional<std::string> tintOf(const std::string& id, const EmojiSet& emoji) const;

    /// The vessel and base the rules give a recipe.
    Serving servingFor(const RecipeFacts& recipe) const;
    const Vessel& vessel(const std::string& name) const { return _vessels.at(name); }
    const Base& base(const std::string& name) const { return _bases.at(name); }

private:
    struct Rule {
        std::map<std::string, std::vector<std::string>> when;
        Serving serving;
    };

    bool readIngredients(const std::filesystem::path& contentRoot, Diagnostics& problems);
    bool readDishes(const std::filesystem::path& contentRoot, Diagnostics& problems);
    bool readDrawings(const std::filesystem::path& folder, std::map<std::string, std::string>& into,
                      Diagnostics& problems);

    std::vector<std::filesystem::path> _files;
    std::map<std::string, IngredientArt> _ingredients;
    std::map<std::string, std::string> _shapes;
    std::map<std::string, Vessel> _vessels;
    std::map<std::string, Base> _bases;
    std::map<std::string, Serving> _kinds;
    std::vector<Rule> _rules;
};

} // namespace brazemire::bake::food
