#pragma once

#include <memory>
#include <vector>

namespace brazemire {

class Award;
class AwardNominee;

/// One award of the yearly show with its nominees and, once drawn, its winner. The school's own nominee, when
/// there is one, stands first.
class AwardCategory {
public:
    explicit AwardCategory(std::shared_ptr<Award> award) : _award(std::move(award)) {}

    const std::shared_ptr<Award>& getAward() const { return _award; }
    /// Zero to three.
    const std::vector<std::shared_ptr<AwardNominee>>& getNominees() const { return _nominees; }
    /// None while undecided, and for an award nobody could win.
    const std::shared_ptr<AwardNominee>& getAwardWinner() const { return _awardWinner; }
    /// The first nominee of the player's school, or none.
    std::shared_ptr<AwardNominee> getNomineeFromPlayersSchool() const;

    void setupNominees(std::vector<std::shared_ptr<AwardNominee>> nominees) { _nominees = std::move(nominees); }
    /// A missing winner is a fault of the caller; it is logged and kept, so the category shows as undecided.
    void setWinner(std::shared_ptr<AwardNominee> winner);

private:
    std::shared_ptr<Award> _award;
    std::vector<std::shared_ptr<AwardNominee>> _nominees;
    std::shared_ptr<AwardNominee> _awardWinner;
};

} // namespace brazemire
