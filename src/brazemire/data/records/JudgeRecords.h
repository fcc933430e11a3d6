#pragma once

#include "brazemire/data/ids/JudgeID.h"

#include <memory>
#include <vector>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

class JudgeData;
class TableFiles;

/// The judges of the kitchen arena, read once and shared by every battle.
class JudgeRecords {
public:
    static constexpr const char* kTableName = "judges";

    JudgeRecords(const TableFiles& files, const engine::Json& offered);

    /// The judge of exactly that id, case included, or null.
    std::shared_ptr<JudgeData> fetchJudgeData(const JudgeID& judgeID) const;
    bool doesJudgeExist(const JudgeID& judgeID) const { return fetchJudgeData(judgeID) != nullptr; }
    const std::vector<std::shared_ptr<JudgeData>>& getJudgeArray() const { return _judgesArray; }

private:
    std::vector<std::shared_ptr<JudgeData>> _judgesArray;
};

} // namespace brazemire
