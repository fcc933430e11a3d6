#pragma once

#include "brazemire/data/records/TraitApplicationResult.h"

#include <optional>

namespace brazemire {

/// One judge's points for one dish in one round: for its power, its theme hits and the judge's preferences it
/// hits, and what the chef's judge traits won. The judge's score is their sum, at most 10.
class DishJudgeScores {
public:
    static constexpr double kMaxScore = 10;

    explicit DishJudgeScores(double powerPoints = 0, double themePoints = 0, double prefPoints = 0,
                             int numOfThemeHits = 0, int numOfPrefHits = 0,
                             std::optional<TraitApplicationResult> traitApplicationResult = std::nullopt)
        : _powerPoints(powerPoints), _themePoints(themePoints), _prefPoints(prefPoints),
          _numOfThemeHits(numOfThemeHits), _numOfPrefHits(numOfPrefHits),
          _traitApplicationResult(std::move(traitApplicationResult)) {}

    double get_powerPoints() const { return _powerPoints; }
    double get_themePoints() const { return _themePoints; }
    double get_prefPoints() const { return _prefPoints; }
    int get_numOfThemeHits() const { return _numOfThemeHits; }
    int get_numOfPrefHits() const { return _numOfPrefHits; }
    /// None for the opponent's dish, which rolls no traits.
    const std::optional<TraitApplicationResult>& getTraitApplicationResult() const { return _traitApplicationResult; }

    /// The tie-break's extra point.
    void increasePowerPoints(double amount = 1) { _powerPoints += amount; }
    /// Capped above only: an unlucky awkward roll on a dish that earned nothing else gives -1.
    double getFinalScore() const;

private:
    double _powerPoints;
    double _themePoints;
    double _prefPoints;
    int _numOfThemeHits;
    int _numOfPrefHits;
    std::optional<TraitApplicationResult> _traitApplicationResult;
};

} // namespace brazemire
