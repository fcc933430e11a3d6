#pragma once

#include "brazemire/data/GameTables.h"
#include "engine/Json.h"

#include <array>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Random;
}

namespace brazemire {

class AwardRecords;
class BlackMarketRecords;
class ChefRecords;
class CompetitionRecords;
class DialogueRecords;
class EnemyRecords;
class GlobalConfig;
class FameLevelRecords;
class GameScoreRecords;
class IngredientPoolRecord;
class IngredientRecords;
class JudgeRecords;
class LocationRecords;
class MusicRecords;
class NPCRecords;
class NewsRecords;
class PvpCompetitionRecords;
class RecipeRecords;
class RecordsBackend;
class RecordsStorage;
class StoreRecords;
class TableFiles;
class ProductDetailsSource;
class TileCostRecords;
class TipsRecords;
class TrainingRecords;
class TraitRecords;
class TutorialRecords;
class VedozLocationRecords;
class WorldEventRecords;

/// Owns every game-data table of a run. At the title it learns which tables the backend has newer copies of;
/// on the way to the world map it fetches those, takes the copies kept on the device for the rest, and builds
/// every table in timed steps. Every wait ends: a backend that errs or stays silent costs at most
/// `kBackendPatienceSeconds`, after which the game goes on with the copies it has.
class RecordsManager final : public GameTables {
public:
    using Callback = std::function<void()>;
    using Copies = std::map<std::string, engine::Json>;

    static constexpr std::array<const char*, 26> kRecordsArray{
        "global_config", "traits",           "chefs",       "enemies",       "judges",
        "competition",   "pvp_competitions", "recipes",     "ingredients",   "tips",
        "npcs",          "trainings",        "music",       "awards",        "fame_levels",
        "tutorials",     "vedoz_locations",  "game_scores", "news_articles", "news_corner",
        "store",         "world_events",     "locations",   "npc_paths",     "dialogue",
        "black_market"};
    static constexpr const char* kDefaultVersion = "1_0_0";
    /// Tells the backend which set of live tables this build reads.
    static constexpr const char* kBuildVersion = "brazemire";
    static constexpr double kBackendPatienceSeconds = 10;
    static constexpr double kDeviceReadInterval = 0.2;
    static constexpr double kBuildStepInterval = 0.1;
    /// No packaged table comes near this; a larger download is refused rather than held in memory.
    static constexpr std::size_t kMaxDownloadBytes = 16 * 1024 * 1024;
    static constexpr std::size_t kMaxUrlLength = 2048;
    /// The competition table is read a slice a frame; a slice costs a few milliseconds.
    static constexpr std::size_t kCompetitionRowsPerFrame = 250;
    /// The packaged tables large enough to be parsed off the game's thread while the device copies are read.
    static constexpr std::array<const char*, 3> kTablesParsedAside{"competition", "tips", "recipes"};

    struct Sources {
        std::shared_ptr<RecordsStorage> storage;
        /// None when the game runs without a backend: nothing is ever downloaded.
        std::shared_ptr<RecordsBackend> backend;
        engine::Random& random;
        /// Whether a new game skipped a tutorial already cleared, which teaches Vedori its recipes at once.
        std::function<bool()> hasSkippedTutorial;
        /// Where the gem packs' prices are asked for once the store table is built; none asks nobody.
        std::shared_ptr<ProductDetailsSource> billing = nullptr;
    };

    explicit RecordsManager(Sources sources);
    ~RecordsManager() override;

    /// The version check of the title: which tables the backend has other versions of. Calls back once.
    void loadAndPrepareVersions(Callback callback);
    /// Builds every table, once per manager; calls back once they all exist.
    void loadAllRecords(const std::shared_ptr<const TableFiles>& files, Callback callback);

    void loadRecordVersionsFromSave(std::function<void(engine::Json)> callback);
    void loadRecordsFromSave(const std::optional<std::vector<std::string>>& toExclude,
                             std::function<void(Copies)> callback);
    void loadRecordsFromGS(const std::vector<std::string>& toDownload, std::function<void(Copies)> callback);
    void initializeTheRecords(const std::shared_ptr<const TableFiles>& files, Copies takenCopies, Callback callback);

    /// The tables the last version check found changed; none before a check.
    const std::optional<std::vector<std::string>>& getRecordsToRequest() const { return _recordsToRequestFromGS; }
    /// Whether a table name is one of the 26 the game reads.
    static bool isKnownTable(const std::string& tableName);
    /// Whether a copy has the table form and any rows at all.
    static bool isUsableCopy(const engine::Json& copy);
    /// Whether a copy's rows are of the same kind as those of the packaged table: a list where it holds a list,
    /// keyed rows where it keys them, and rows of the same form. A packaged table that is missing accepts any.
    static bool hasPackagedShape(const engine::Json& copy, const engine::Json& packaged);
    /// Only plain web addresses are fetched.
    static bool isAcceptableUrl(const std::string& url);

    std::shared_ptr<AwardRecords> getAwardRecords() const { return _awardRecords; }
    std::shared_ptr<VedozLocationRecords> getVedozLocationRecords() const { return _vedozLocationRecords; }
    std::shared_ptr<BlackMarketRecords> getBlackMarketRecords() const { return _blackMarketRecords; }
    std::shared_ptr<ChefRecords> getChefRecords() const { return _chefRecords; }
    std::shared_ptr<CompetitionRecords> getCompetitionRecords() const { return _competitionRecords; }
    std::shared_ptr<DialogueRecords> getDialogueRecords() const { return _dialogueRecords; }
    std::shared_ptr<EnemyRecords> getEnemyRecords() const { return _enemyRecords; }
    std::shared_ptr<FameLevelRecords> getFameLevelRecords() const { return _fameLevelRecords; }
    std::shared_ptr<GameScoreRecords> getGameScoreRecords() const { return _gameScoreRecords; }
    std::shared_ptr<IngredientPoolRecord> getIngredientPoolRecords() const { return _ingredientPoolRecords; }
    std::shared_ptr<IngredientRecords> getIngredientRecords() const { return _ingredientRecords; }
    std::shared_ptr<JudgeRecords> getJudgeRecords() const { return _judgeRecords; }
    std::shared_ptr<LocationRecords> getLocationRecords() const { return _locationRecords; }
    std::shared_ptr<MusicRecords> getMusicRecords() const { return _musicRecords; }
    std::shared_ptr<NPCRecords> getNPCRecords() const { return _npcRecords; }
    std::shared_ptr<NewsRecords> getNewsRecords() const { return _newsRecords; }
    std::shared_ptr<PvpCompetitionRecords> getPvpCompetitionRecords() const { return _pvpCompetitionRecords; }
    std::shared_ptr<RecipeRecords> getRecipeRecords() const { return _recipeRecords; }
    std::shared_ptr<StoreRecords> getStoreRecords() const { return _storeRecords; }
    std::shared_ptr<TileCostRecords> getTileCostRecords() const { return _tileCostRecords; }
    std::shared_ptr<TipsRecords> getTipRecords() const { return _tipsRecords; }
    std::shared_ptr<TrainingRecords> getTrainingRecords() const { return _trainingRecords; }
    std::shared_ptr<TraitRecords> getTraitRecords() const { return _traitRecords; }
    std::shared_ptr<TutorialRecords> getTutorialRecords() const { return _tutorialRecords; }
    std::shared_ptr<WorldEventRecords> getWorldEventRerords() const { return _worldEventRecords; }

    std::shared_ptr<Chef> fetchChefData(const ChefID& chefID) override;
    bool doesChefExist(const ChefID& chefID) override;
    std::shared_ptr<Chef> fetchEnemyData(const ChefID& enemyID) override;
    bool doesEnemyExist(const ChefID& enemyID) override;
    bool doesJudgeExist(const JudgeID& judgeID) override;
    std::optional<std::string> getJudgeFullName(const JudgeID& judgeID) override;
    std::shared_ptr<Recipe> createRecipeInstance(const RecipeID& recipeID) override;
    std::shared_ptr<Ingredient> fetchIngredient(const std::string& ingredientID, bool includeDisabled) override;
    std::shared_ptr<ChefTrait> createTraitInstance(const std::string& traitID) override;
    std::shared_ptr<Award> getAwardByID(const std::string& awardID) override;
    std::shared_ptr<const FameLevel> getFameLevelByID(int level) override;

private:
    struct BuildStep {
        double delaySeconds;
        std::function<void()> build;
    };

    void onUpdate(double elapsedSeconds) override;
    void onDispose() override;
    /// Starts parsing the largest packaged tables on a thread of their own.
    void parseLargeTablesAside(const TableFiles& files);
    /// The parsed packaged table when the thread has it ready, else a parse here and now.
    engine::Json packagedTable(const TableFiles& files, const std::string& tableName);
    void continueBuilding();
    void log(const std::string& message) const;
    std::weak_ptr<RecordsManager> weakSelf();
    /// Runs `action` after a delay on a child of the manager's entity, so that it ends with the manager.
    void later(double delaySeconds, std::function<void()> action);
    void onLiveVersions(const engine::Json& answer, const engine::Json& versions);
    void onTableUrls(const engine::Json& answer, const std::vector<std::string>& names,
                     const std::shared_ptr<Copies>& partial,
                     const std::shared_ptr<std::function<void(Copies)>>& finish);
    /// Keeps a download that is a usable table: stored on the device, and only then marked current.
    void acceptDownload(const std::string& tableName, const std::shared_ptr<const std::string>& body, Copies& copies);
    Copies collate(const Copies& deviceCopies, const Copies& downloadedCopies) const;
    /// A copy that is usable and shaped as the packaged table; the packaged one is read for the comparison.
    bool fitsPackagedTable(const std::string& tableName, const engine::Json& copy) const;
    std::vector<BuildStep> buildSteps(const std::shared_ptr<const TableFiles>& files, Copies copies);

    Sources _sources;
    std::optional<std::vector<std::string>> _recordsToRequestFromGS;
    /// The versions the backend announced for the listed tables; a table's own is stored only once its copy is.
    std::map<std::string, std::string> _liveVersions;
    std::optional<engine::Json> _loadedJsonRecordVersionsMap;
    bool _hasLoadedAllRecords = false;
    /// The packaged tables of the build under way, against which offered copies are checked.
    std::shared_ptr<const TableFiles> _packagedFiles;
    std::future<std::map<std::string, engine::Json>> _parsingAside;
    std::map<std::string, engine::Json> _parsedAside;
    /// The competition table while its rows are still being read; published once complete.
    std::shared_ptr<CompetitionRecords> _competitionsBeingRead;
    Callback _pendingFinish;

    std::shared_ptr<AwardRecords> _awardRecords;
    std::shared_ptr<VedozLocationRecords> _vedozLocationRecords;
    std::shared_ptr<BlackMarketRecords> _blackMarketRecords;
    /// The run's tuning table, set up with each build; the root's, or one of the manager's own without it.
    std::shared_ptr<GlobalConfig> _config;
    std::shared_ptr<ChefRecords> _chefRecords;
    std::shared_ptr<CompetitionRecords> _competitionRecords;
    std::shared_ptr<DialogueRecords> _dialogueRecords;
    std::shared_ptr<EnemyRecords> _enemyRecords;
    std::shared_ptr<FameLevelRecords> _fameLevelRecords;
    std::shared_ptr<GameScoreRecords> _gameScoreRecords;
    std::shared_ptr<IngredientPoolRecord> _ingredientPoolRecords;
    std::shared_ptr<IngredientRecords> _ingredientRecords;
    std::shared_ptr<JudgeRecords> _judgeRecords;
    std::shared_ptr<LocationRecords> _locationRecords;
    std::shared_ptr<MusicRecords> _musicRecords;
    std::shared_ptr<NewsRecords> _newsRecords;
    std::shared_ptr<NPCRecords> _npcRecords;
    std::shared_ptr<PvpCompetitionRecords> _pvpCompetitionRecords;
    std::shared_ptr<RecipeRecords> _recipeRecords;
    std::shared_ptr<StoreRecords> _storeRecords;
    std::shared_ptr<TileCostRecords> _tileCostRecords;
    std::shared_ptr<TipsRecords> _tipsRecords;
    std::shared_ptr<TrainingRecords> _trainingRecords;
    std::shared_ptr<TraitRecords> _traitRecords;
    std::shared_ptr<TutorialRecords> _tutorialRecords;
    std::shared_ptr<WorldEventRecords> _worldEventRecords;
};

} // namespace brazemire
