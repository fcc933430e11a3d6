/*
 * Holds three texts that do not change after construction, together with the measures by which
 * they are laid out when the card is added to an entity.
 */
#pragma once

#include "engine/FillSprite.h"

#include <string>

namespace brazemire {

/// The small white card under a trophy: the award's name, who won it in which year, and what it is for.
class AwardDetails final : public engine::FillSprite {
public:
    static constexpr double kWidth = 320;
    static constexpr double kHeight = 200;
    static constexpr double kOutlineWidth = 2;
    static constexpr double kTitleFontSize = 32;
    static constexpr double kTitleTop = 12;
    static constexpr double kOwnershipFontSize = 20;
    // The height of the line's middle, unlike the two tops, which are upper edges.
    static constexpr double kOwnershipCentreY = 65;
    static constexpr double kDescriptionFontSize = 24;
    static constexpr double kDescriptionTop = 85;
    // Both sides together: the description wraps at 320 - 30 = 290 units, which leaves 15 on each
    // side.
    static constexpr double kDescriptionMargin = 30;

    AwardDetails(std::string title, std::string description, std::string ownership);

    const std::string& title() const { return _title; }
    const std::string& description() const { return _description; }
    const std::string& ownership() const { return _ownership; }

protected:
    void onAdded() override;

private:
    // A wrapWidth of 0 leaves the text unwrapped and its alignment untouched.
    void addText(const std::string& text, double fontSize, double y, bool centredOnY, double wrapWidth = 0);

    std::string _title;
    std::string _description;
    std::string _ownership;
    bool _built = false;
};

} // namespace brazemire
