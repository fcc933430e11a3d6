/*
 * Plans the ingredient icon sheet, the placeholder sheet and one picture per recipe. Planning
 * loads the drawings and the recipes and finds the emoji package, but leaves the emoji set itself
 * to the first bake or check that asks SharedEmoji for it. The closures share the art and the set
 * through shared pointers and get each drawing as SVG text, which writePng turns into a PNG file.
 * In both sheets output 0 is the JSON, written only after the pictures have succeeded.
 */
#include "bake/JsonSource.h"
#include "bake/OutsidePackages.h"
#include "bake/Plan.h"
#include "bake/PngWriter.h"
#include "bake/StepKindRegistry.h"
#include "bake/StepRun.h"
#include "food/DishComposer.h"
#include "food/EmojiSet.h"
#include "food/FoodArt.h"
#include "food/IconSheet.h"
#include "food/SvgRaster.h"

#include <algorithm>
#include <fmt/core.h>
#include <fstream>
#include <memory>
#include <mutex>

namespace brazemire::bake {

namespace {

constexpr std::string_view kEmojiPackage = "@iconify-json/fluent-emoji-flat";
constexpr std::string_view kIconsPack = "a_icons";
constexpr std::string_view kRecipesPack = "recipes";
constexpr double kDensity = 2.0;
// Ingredient icons: a 64-unit square each, eight to a row, on the five pages the game loads.
constexpr double kIngredientCell = 64;
constexpr int kIngredientColumns = 8;
constexpr int kIngredientPages = 5;
constexpr int kPlaceholderColumns = 3;

/// The emoji set, read once per bake by whichever food step needs it first: it is large, and a bake in which
/// nothing changed should not read it at all.
class SharedEmoji {
public:
    explicit SharedEmoji(std::filesystem::path iconsFile) : _iconsFile(std::move(iconsFile)) {}

    // Gives null when the set could not be loaded. The pointer leads into this object, so a caller
    // must keep the SharedEmoji alive while using it; the step closures do so with their shared
    // pointer.
    const food::EmojiSet* get(Diagnostics& problems) {
        // Steps that ask at the same time wait here until the first has finished loading.
        // Afterwards the set and its problems are only read, so no further lock is needed.
        std::call_once(_once, [this] { _set = food::EmojiSet::load(_iconsFile, _problems); });
        // The load happens once but its problems are copied out on each call, so every step that
        // needs the set can say why it failed.
        problems.insert(problems.end(), _problems.begin(), _problems.end());
        return _set ? &*_set : nullptr;
    }

private:
    std::filesystem::path _iconsFile;
    std::once_flag _once;
    std::optional<food::EmojiSet> _set;
    Diagnostics _problems;
};

// Width and height are in drawing units, with kDensity applied on top. A drawing failure is
// reported against what, the subject of the picture, and a write failure against the output path.
Diagnostics writePng(const std::string& svg, double width, double height, const std::filesystem::path& output,
                     const std::string& what) {
    std::string error;
    std::optional<std::string> png = food::SvgRaster::png(svg, width, height, kDensity, error);
    if (!png) {
        return {{what, 0, "composes a picture that cannot be drawn: " + error}};
    }
    if (!PngWriter::write(output, *png)) {
        return {{output.string(), 0, "cannot be written"}};
    }
    return {};
}

Diagnostics writeText(const std::filesystem::path& output, const std::string& text) {
    std::ofstream out(output, std::ios::binary);
    out << text;
    return out ? Diagnostics{} : Diagnostics{{output.string(), 0, "cannot be written"}};
}

/// Every ingredient's and every recipe's picture: ingredient icons from the emoji set or our drawn shapes on
/// the ingredient sheet, and each recipe composed from its vessel, base and ingredients.
class FoodPictureStepKind final : public StepKind {
public:
    std::string_view name() const override { return "food"; }

    void plan(Plan& plan) const override {
        const std::filesystem::path& root = plan.content().root();
        // Content without the food folder gets no steps and no problem.
        if (!std::filesystem::is_directory(root / food::FoodArt::kFolder)) {
            return;
        }
        Diagnostics problems;
        // All three sources are tried before any result is tested, so one run reports the problems
        // of each.
        std::optional<food::FoodArt> loaded = food::FoodArt::load(root, problems);
        std::optional<std::vector<food::RecipeFacts>> recipes = food::FoodArt::readRecipes(root, problems);
        std::optional<std::filesystem::path> emojiFolder =
            OutsidePackages(plan.content()).folder(kEmojiPackage, problems);
        if (!loaded || !recipes || !emojiFolder) {
            for (Diagnostic& problem : problems) {
                plan.problem(std::move(problem));
            }
            return;
        }
        auto art = std::make_shared<const food::FoodArt>(std::move(*loaded));
        // The file is only named here and listed as an input; its content is read when a step
        // first needs it.
        std::filesystem::path iconsFile = *emojiFolder / "icons.json";
        auto emoji = std::make_shared<SharedEmoji>(iconsFile);
        std::vector<std::filesystem::path> inputs = art->files();
        inputs.push_back(iconsFile);

        planIngredientSheet(plan, art, emoji, inputs);
        // Gets the plain inputs by value and adds the placeholder files to its own copy, so the
        // dishes do not depend on them.
        planPlaceholders(plan, inputs, root);
        for (const food::RecipeFacts& recipe : *recipes) {
            planDish(plan, art, emoji, inputs, recipe);
        }
    }

private:
    // Plans the sheet's JSON as output 0 and page p as output p + 1, so the five pages take
    // outputs 1 to 5. Each page is declared and drawn even if the ingredients fill fewer.
    void planIngredientSheet(Plan& plan, const std::shared_ptr<const food::FoodArt>& art,
                             const std::shared_ptr<SharedEmoji>& emoji,
                             const std::vector<std::filesystem::path>& inputs) const {
        Step step;
        step.kind = name();
        step.label = "a_icons/ingredients/ingredients.json";
        step.inputs = inputs;
        // The layout numbers are constants of the code and stand in no input file, so the step
        // records them here.
        step.settings =
            fmt::format("cell={} columns={} pages={}", kIngredientCell, kIngredientColumns, kIngredientPages);
        step.outputs.push_back({std::string(kIconsPack), "ingredients/ingredients.json", 0});
        for (int page = 0; page < kIngredientPages; ++page) {
            step.outputs.push_back(
                {std::string(kIconsPack), fmt::format("ingredients/ingredients{}.png", page), kDensity});
        }
        step.bake = [art, emoji](StepRun& run) -> Diagnostics {
            Diagnostics problems;
            const food::EmojiSet* set = emoji->get(problems);
            if (!set) {
                return problems;
            }
            // Replaces what get reported, then the loop adds to it. Ingredients that fail do not
            // stop the loop, so one bake lists the problems of all of them.
            problems = art->checkEmoji(*set);
            std::vector<food::IconSheet::Item> items;
            for (const auto& [id, ingredient] : art->ingredients()) {
                std::optional<std::string> svg = art->ingredientSvg(id, *set, problems);
                if (svg) {
                    // ingredientSvg gives the inside of a drawing, in a square of 32 units; the
                    // svg element around it sets that coordinate range.
                    items.push_back({id, R"(<svg viewBox="0 0 32 32">)" + *svg + "</svg>"});
                }
            }
            // Tested before any page is drawn, so an ingredient with a problem leaves the sheet's
            // files as they were.
            if (!problems.empty()) {
                return problems;
            }
            food::IconSheet sheet(std::move(items), kIngredientCell, kIngredientColumns, kIngredientPages);
            std::vector<std::string> pageNames;
            for (int page = 0; page < kIngredientPages; ++page) {
                // Page names are collected in page order and must match the file names declared as
                // outputs, since the sheet's JSON is built from them.
                pageNames.push_back(fmt::format("ingredients{}.png", page));
                Diagnostics drawn = writePng(sheet.pageSvg(page), sheet.pageWidth(), sheet.pageHeight(),
                                             run.output(static_cast<std::size_t>(page) + 1), "the ingredient sheet");
                if (!drawn.empty()) {
                    return drawn;
                }
            }
            return writeText(run.output(0), sheet.json(pageNames, kDensity));
        };
        // Looks only at whether the emoji the art needs are in the set; no icon is composed and no
        // page is drawn.
        step.check = [art, emoji](StepRun&) -> Diagnostics {
            Diagnostics problems;
            const food::EmojiSet* set = emoji->get(problems);
            return set ? art->checkEmoji(*set) : problems;
        };
        plan.add(std::move(step));
    }

    // Puts the hand-drawn placeholders on one sheet of three columns. It uses no emoji itself.
    void planPlaceholders(Plan& plan, std::vector<std::filesystem::path> inputs,
                          const std::filesystem::path& root) const {
        std::vector<std::filesystem::path> files =
            plan.content().filesUnder(std::string(food::FoodArt::kFolder) + "/placeholders");
        // Sorted so that the items reach the sheet in the same order on each run, whatever order
        // the folder listing has.
        std::sort(files.begin(), files.end());
        inputs.insert(inputs.end(), files.begin(), files.end());
        Step step;
        step.kind = name();
        step.label = "a_icons/recipes/recipes.json";
        step.inputs = inputs;
        step.outputs = {{std::string(kIconsPack), "recipes/recipes.json", 0},
                        {std::string(kIconsPack), "recipes/recipes-0.png", kDensity}};
        step.bake = [files, root](StepRun& run) -> Diagnostics {
            std::vector<food::IconSheet::Item> items;
            for (const std::filesystem::path& file : files) {
                std::optional<std::string> text = JsonSource::readBytes(file);
                if (!text) {
                    return {{file.string(), 0, "cannot be read"}};
                }
                // Drops whatever precedes the svg element, such as an XML declaration, which may
                // stand only at the very start of a document and not inside the sheet's page.
                std::size_t open = text->find("<svg");
                if (open == std::string::npos) {
                    return {{file.string(), 0, "is not an SVG drawing"}};
                }
                // The item is named by the file without its extension: "soup.svg" becomes "soup".
                items.push_back({file.stem().string(), text->substr(open)});
            }
            food::IconSheet sheet(std::move(items), food::DishComposer::kSize, kPlaceholderColumns, 1);
            Diagnostics drawn = writePng(sheet.pageSvg(0), sheet.pageWidth(), sheet.pageHeight(), run.output(1),
                                         (root / food::FoodArt::kFolder / "placeholders").string());
            // The JSON is written only when the page was drawn, and the page name given to it must
            // stay equal to that of output 1.
            return drawn.empty() ? writeText(run.output(0), sheet.json({"recipes-0.png"}, kDensity)) : drawn;
        };
        plan.add(std::move(step));
    }

    // Plans one dish picture. The closures copy the recipe, because the list it comes from is gone
    // once planning ends.
    void planDish(Plan& plan, const std::shared_ptr<const food::FoodArt>& art,
                  const std::shared_ptr<SharedEmoji>& emoji, const std::vector<std::filesystem::path>& inputs,
                  const food::RecipeFacts& recipe) const {
        Step step;
        step.kind = name();
        step.label = std::string(kRecipesPack) + "/" + recipe.id + ".png";
        step.inputs = inputs;
        // The recipe's own row is in the settings, so that editing one recipe redraws that dish alone.
        step.settings = recipe.settingsText();
        step.outputs = {{std::string(kRecipesPack), recipe.id + ".png", kDensity}};
        step.bake = [art, emoji, recipe](StepRun& run) -> Diagnostics {
            Diagnostics problems;
            const food::EmojiSet* set = emoji->get(problems);
            if (!set) {
                return problems;
            }
            std::optional<std::string> svg = food::DishComposer(*art, *set).compose(recipe, problems);
            if (!svg) {
                return problems;
            }
            return writePng(*svg, food::DishComposer::kSize, food::DishComposer::kSize, run.output(0),
                            "the recipe \"" + recipe.id + "\"");
        };
        // Composes the dish for its problems and drops the SVG. Nothing is rasterised, so a
        // picture that SvgRaster refuses shows up only in the bake.
        step.check = [art, emoji, recipe](StepRun&) -> Diagnostics {
            Diagnostics problems;
            const food::EmojiSet* set = emoji->get(problems);
            if (set) {
                food::DishComposer(*art, *set).compose(recipe, problems);
            }
            return problems;
        };
        plan.add(std::move(step));
    }
};

// Constructed during static initialisation; the unnamed namespace keeps it, like writeText above,
// from clashing with the same name in another step kind.
const RegisterStepKind<FoodPictureStepKind> kRegistered;

} // namespace

} // namespace brazemire::bake
