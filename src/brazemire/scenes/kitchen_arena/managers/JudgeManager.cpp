/*
 * Walks the seated judges in order and returns the first whose id text equals the given one; null
 * entries are skipped, and no match gives null.
 */
#include "brazemire/scenes/kitchen_arena/managers/JudgeManager.h"

#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"

namespace brazemire {

std::shared_ptr<Judge> JudgeManager::getJudgeWithID(const std::vector<std::shared_ptr<Judge>>& seatedJudges,
                                                    const JudgeID& judgeID) {
    for (const auto& judge : seatedJudges) {
        if (judge && judge->getJudgeIDString() == judgeID.judgeIDString) {
            return judge;
        }
    }
    return nullptr;
}

} // namespace brazemire
