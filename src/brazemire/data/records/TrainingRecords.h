#pragma once

#include <memory>
#include <vector>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

class TableFiles;
class TrainingData;

/// The training offers of the home base, in table order.
class TrainingRecords {
public:
    static constexpr const char* kTableName = "trainings";

    TrainingRecords(const TableFiles& files, const engine::Json& offered);

    const std::vector<std::shared_ptr<TrainingData>>& getTrainingArray() const { return _trainingArray; }

private:
    std::vector<std::shared_ptr<TrainingData>> _trainingArray;
};

} // namespace brazemire
