/*
 * Builds the SVG text of one dish from a recipe's facts and the food art. compose() asks FoodArt
 * how the dish is served, sorts the ingredients by how they show, mixes the tint, and then writes
 * the layers from back to front: vessel back, base, specks, pieces, garnish, vessel front. Every
 * varying choice is drawn from one generator state seeded by the recipe id, so the order of the
 * draws is part of the result: an extra draw changes all later ones.
 */
#include "food/DishComposer.h"

#include "food/EmojiSet.h"
#include "food/Tints.h"

#include <cmath>
#include <cstdint>
#include <fmt/core.h>

namespace brazemire::bake::food {

namespace {

// Dishes are laid out on a 100 x 100 grid and drawn into the picture's size.
constexpr double kGrid = 100;
// Side of an ingredient picture's own grid; the shift by -16 in placed() is half of it.
constexpr double kIconGrid = 32;
// Pieces lean a little each way so that a dish does not look stamped; the lean comes from the recipe id.
constexpr int kLeanDegrees = 24;
// Each ingredient shown as specks adds this many circles, so two of them give 18.
constexpr int kSpecksPerSpice = 9;
constexpr double kSpeckRadius = 1.3;
constexpr double kShadeAmount = -0.28;
constexpr double kLightAmount = 0.35;

// FNV-1a: a small stable hash, so a recipe's lean and speck places never change between bakes.
std::uint64_t hashOf(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ULL;
    // Reading bytes as unsigned keeps the hash of non-ASCII ids the same whether or not the
    // platform's char is signed.
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    return hash;
}

// A xorshift step: a state of 0 would stay 0 for good, so the seed must not be zero.
std::uint64_t next(std::uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

std::string replaced(std::string text, const std::string& placeholder, const std::string& value) {
    // The search resumes behind the inserted value, so a value that contains the placeholder
    // cannot make it loop forever.
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
        text.replace(at, placeholder.size(), value);
        at += value.size();
    }
    return text;
}

// SVG applies the transforms from right to left: centre the icon on the origin, scale, turn, then
// move it to the slot. A slot of size 24 scales by 0.75, so the unturned icon reaches 12 units to
// each side of the slot's point.
std::string placed(const std::string& icon, const Slot& slot, int leanDegrees) {
    return fmt::format(
        R"svg(<g transform="translate({:.2f} {:.2f}) rotate({}) scale({:.4f}) translate(-16 -16)">{}</g>)svg", slot.x,
        slot.y, leanDegrees, slot.size / kIconGrid, icon);
}

std::string header() {
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" viewBox="0 0 {1} {1}">)",
                       DishComposer::kSize, kGrid);
}

} // namespace

std::optional<std::string> DishComposer::compose(const RecipeFacts& recipe, Diagnostics& problems) const {
    Serving serving = _art.servingFor(recipe);
    // Both names must be there before the lookups below. Either can be empty when the recipe's
    // type has no entry and the matching rules do not fill the gap.
    if (serving.vessel.empty() || serving.base.empty()) {
        problems.push_back({"tables/recipes.json", recipe.line,
                            "\"" + recipe.id + "\" is a \"" + recipe.type +
                                "\" dish, a kind that food-art/dishes.json does not serve"});
        return std::nullopt;
    }
    const Vessel& vessel = _art.vessel(serving.vessel);
    const Base& base = _art.base(serving.base);

    std::vector<std::string> pieces;
    std::vector<std::string> garnish;
    std::vector<std::string> specks;
    std::vector<std::string> colours;
    std::vector<std::string> hidden;
    for (const std::string& id : recipe.ingredients) {
        auto art = _art.ingredients().find(id);
        // Called before `art` is tested because it reports the problem in both failing cases, an
        // unknown id and a missing emoji. That is why problems.back() below is this ingredient's
        // entry.
        std::optional<std::string> icon = _art.ingredientSvg(id, _emoji, problems);
        if (art == _art.ingredients().end() || !icon) {
            problems.back().reason += fmt::format(" (named by the recipe \"{}\")", recipe.id);
            return std::nullopt;
        }
        // A tint colours the filling however the ingredient itself shows, so a piece can
        // contribute one too.
        if (art->second.tint) {
            colours.push_back(*art->second.tint);
        }
        switch (art->second.showing) {
        case Showing::Piece:
            pieces.push_back(*icon);
            break;
        case Showing::Garnish:
            garnish.push_back(*icon);
            break;
        case Showing::Speck:
            specks.push_back(_art.tintOf(id, _emoji).value_or(base.tint));
            break;
        case Showing::Tint:
            hidden.push_back(*icon);
            break;
        }
    }
    // A dish of nothing but seasonings or staples still shows what it is made of: its leaves, or else the
    // flour and butter themselves, stand in as pieces.
    if (pieces.empty() && !garnish.empty()) {
        // The swap leaves `garnish` empty, so the same leaves are not drawn a second time in the
        // garnish slots.
        pieces.swap(garnish);
    }
    if (pieces.empty()) {
        pieces.swap(hidden);
    }
    // The ingredient colours are mixed among themselves first, so the base's own tint enters as
    // one of two colours however many ingredients there are.
    std::string tint = colours.empty() ? base.tint : *Tints::mix({*Tints::mix(colours), base.tint});
    // Setting the lowest bit keeps the seed from being zero, which next() could not leave.
    std::uint64_t state = hashOf(recipe.id) | 1U;

    std::string svg = header();
    svg += vessel.back;
    // Everything up to the closing tag of this group is in the coordinates of the vessel's
    // opening; the vessel's back and front stay outside it.
    svg += fmt::format(R"svg(<g transform="translate({} {}) scale({})">)svg", vessel.x, vessel.y, vessel.scale);
    std::string filling = replaced(base.svg, "{tint}", tint);
    filling = replaced(filling, "{shade}", Tints::shade(tint, kShadeAmount));
    filling = replaced(filling, "{light}", Tints::shade(tint, kLightAmount));
    svg += filling;
    for (const std::string& colour : specks) {
        for (int speck = 0; speck < kSpecksPerSpice; ++speck) {
            double angle = static_cast<double>(next(state) % 6283) / 1000.0;
            // The square root spreads the specks evenly over the area: a draw of 250 gives a reach
            // of 0.5, so a quarter of the draws fall within half the radius, which is a quarter of
            // the surface. Without it they would crowd the middle.
            double reach = std::sqrt(static_cast<double>(next(state) % 1000) / 1000.0);
            svg += fmt::format(R"(<circle cx="{:.2f}" cy="{:.2f}" r="{}" fill="{}"/>)",
                               std::cos(angle) * reach * base.specks[0], std::sin(angle) * reach * base.specks[1],
                               kSpeckRadius, Tints::shade(colour, kShadeAmount / 2));
        }
    }
    // Picks which piece comes first. With 3 pieces, 5 slots and an offset of 2, the slots get
    // pieces 2, 0, 1, 2, 0. The test for empty avoids a remainder by zero.
    std::size_t offset = pieces.empty() ? 0 : next(state) % pieces.size();
    for (std::size_t index = 0; index < base.pieces.size() && !pieces.empty(); ++index) {
        // The remainder runs from 0 to 48, so the lean runs from -24 to 24 degrees; garnish below
        // may turn to any whole degree.
        int lean = static_cast<int>(next(state) % (2 * kLeanDegrees + 1)) - kLeanDegrees;
        svg += placed(pieces[(index + offset) % pieces.size()], base.pieces[index], lean);
    }
    for (std::size_t index = 0; index < base.garnish.size() && !garnish.empty(); ++index) {
        int lean = static_cast<int>(next(state) % 360);
        svg += placed(garnish[index % garnish.size()], base.garnish[index], lean);
    }
    svg += "</g>";
    svg += vessel.front;
    svg += "</svg>";
    return svg;
}

} // namespace brazemire::bake::food
