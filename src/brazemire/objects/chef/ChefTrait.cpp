/*
 * Builds a chef trait from its table row: missing texts become empty, percentage texts become
 * fractions and the trigger lists are kept as read. The trait starts locked.
 */
#include "brazemire/objects/chef/ChefTrait.h"

#include "brazemire/data/records/RowReader.h"
#include "engine/Json.h"
#include "engine/Numbers.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace brazemire {

namespace {

constexpr double kPercent = 100;

// The decimal number at the start of a text (after blanks), or not-a-number.
double leadingNumber(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    // strtod leaves end at start when it finds no number, which tells such a text from a real 0.
    const double value = std::strtod(start, &end);
    return end == start ? std::numeric_limits<double>::quiet_NaN() : value;
}

} // namespace

// _adjustedPowerIncrease can copy _powerIncrease because that field is declared, and so
// initialised, first.
ChefTrait::ChefTrait(std::string traitID, const engine::Json& row)
    : _traitID(std::move(traitID)), _traitName(RowReader::text(row["trait_name"]).value_or("")),
      _category(RowReader::text(row["category"]).value_or("")),
      _description(RowReader::text(row["description"]).value_or("")),
      _tooltipDescription(RowReader::text(row["tooltipdescription"]).value_or("")),
      _powerIncrease(parsePercentageString(row["power_increase"])), _adjustedPowerIncrease(_powerIncrease),
      _chanceIncrease(parsePercentageString(row["chance_increase"])), _tagTriggers(RowReader::list(row["tag"])),
      _ingredientTriggers(RowReader::list(row["ingredient"])) {}

std::shared_ptr<ChefTrait> ChefTrait::createFromJSON(const std::string& traitID, const engine::Json& row) {
    return std::make_shared<ChefTrait>(traitID, row);
}

double ChefTrait::parsePercentageString(const engine::Json& value) {
    const auto text = RowReader::text(value);
    if (!text) {
        return 0;
    }
    // Without a percent sign the whole text is read, so "10" gives 0.1 just as "10%" does.
    const double percent = leadingNumber(text->substr(0, text->find('%')));
    // Rounds to whole percent: 12.5 becomes 13, returned as 0.13.
    const double hundredths = engine::roundHalfUp(percent / kPercent * kPercent);
    // Must come before the cast, which is undefined for NaN or a value outside int32.
    if (!std::isfinite(hundredths) || std::abs(hundredths) > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(hundredths) / kPercent;
}

} // namespace brazemire
