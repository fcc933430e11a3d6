#pragma once

#include <memory>
#include <vector>

namespace brazemire {

class Award;

/// The awards the school has won, in the order won; an award won in several years stands once a year.
class AwardsManager {
public:
    std::vector<std::shared_ptr<Award>>& getAwardsArray() { return _awardsArray; }
    const std::vector<std::shared_ptr<Award>>& getAwardsArray() const { return _awardsArray; }
    void gainAward(std::shared_ptr<Award> award);

private:
    std::vector<std::shared_ptr<Award>> _awardsArray;
};

} // namespace brazemire
