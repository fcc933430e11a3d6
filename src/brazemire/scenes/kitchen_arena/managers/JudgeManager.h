#pragma once

#include "brazemire/data/ids/JudgeID.h"

#include <memory>
#include <vector>

namespace brazemire {

class Judge;

/// Finds a judge seated at the running battle, for the pop-ups that name the judge whose love a dish met.
class JudgeManager {
public:
    /// The first of the seated judges with that id, or null.
    static std::shared_ptr<Judge> getJudgeWithID(const std::vector<std::shared_ptr<Judge>>& seatedJudges,
                                                 const JudgeID& judgeID);
};

} // namespace brazemire
