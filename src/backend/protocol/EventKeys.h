#pragma once

#include <string_view>

/// The event keys and attribute names that the game and the backend agree on. They leave the program as they
/// stand, so a misspelt name here is a broken feature.
namespace brazemire::backend::events {

// Save collections mirrored from the device, one attribute each, named after the collection.
inline constexpr std::string_view kSetPlayerRecipes = "set_player_recipes";
inline constexpr std::string_view kSetPlayerChefs = "set_player_chefs";
inline constexpr std::string_view kSetPlayerIngredients = "set_player_ingredients";
inline constexpr std::string_view kSetPlayerAwards = "set_player_awards";
inline constexpr std::string_view kSetPlayerMain = "set_player_main";
inline constexpr std::string_view kSetPlayerTutorials = "set_player_tutorials";
inline constexpr std::string_view kSetPlayerDuzozoStats = "set_player_duzozo_stats";
inline constexpr std::string_view kSetPlayerCalendar = "set_player_calendar";
inline constexpr std::string_view kSetPlayerZazevuvediv = "set_player_zazevuvediv";
inline constexpr std::string_view kSetPlayerVedozSearch = "set_player_vedoz_search";

// Leaderboard scores.
inline constexpr std::string_view kSendFameToBoard = "send_fame_to_board";
inline constexpr std::string_view kSendScoreToBoard = "send_score_to_board";
inline constexpr std::string_view kFame = "fame";
inline constexpr std::string_view kScore = "score";
inline constexpr std::string_view kMainLeaderboard = "main_leaderboard";

// Cloud save bundle.
inline constexpr std::string_view kSaveCloudData = "saveCloudData";
inline constexpr std::string_view kLoadCloudData = "loadCloudData";
inline constexpr std::string_view kData = "data";
inline constexpr std::string_view kIsBackupData = "isBackupData";
inline constexpr std::string_view kBackupData = "backupData";
inline constexpr std::string_view kTimeStamp = "timeStamp";

// Critical data and gems.
inline constexpr std::string_view kGetPlayerMainCritical = "get_player_main_critical";
inline constexpr std::string_view kPlayerMainCritical = "playerMainCritical";
inline constexpr std::string_view kGetGemCount = "get_gem_count";
inline constexpr std::string_view kGemCount = "gemCount";
inline constexpr std::string_view kIncreaseGemCount = "increase_gem_count";
inline constexpr std::string_view kAmountIncrease = "amount_increase";
inline constexpr std::string_view kSetEquippedSkins = "set_equipped_skins";
inline constexpr std::string_view kEquippedSkinsAttribute = "equipped_skins";
inline constexpr std::string_view kOnRatingsUpdate = "on_ratings_update";
inline constexpr std::string_view kHasAlreadyRated = "has_already_rated";
inline constexpr std::string_view kLastDatePromptedForRating = "last_date_prompted_for_rating";

// Virtual goods.
inline constexpr std::string_view kPurchaseVirtualGood = "purchase_virtual_good";
inline constexpr std::string_view kVirtualGood = "virtual_good";
inline constexpr std::string_view kPurchaseResponse = "purchase_virtual_good_response";
/// Names one real-money payment of a gem pack, so that its grant can be asked for again without a second credit.
inline constexpr std::string_view kPurchaseId = "purchaseId";
inline constexpr std::string_view kAlreadyGranted = "alreadyGranted";

// Account events.
inline constexpr std::string_view kSetPlayerEmail = "set_player_email";
inline constexpr std::string_view kEmail = "email";
inline constexpr std::string_view kConvertDeviceToNormal = "convert_device_to_normal";
inline constexpr std::string_view kNewUserName = "newUserName";
inline constexpr std::string_view kNewPassword = "newPassword";
inline constexpr std::string_view kNewDisplayName = "newDisplayName";
inline constexpr std::string_view kUserId = "userID";
inline constexpr std::string_view kResetPlayerData = "reset_player_data";

// Daily login reward.
inline constexpr std::string_view kRequestLoginReward = "request_login_reward";
inline constexpr std::string_view kCanGetLoginReward = "canGetLoginReward";

// Game-data tables.
inline constexpr std::string_view kGetLiveJsonDataVersions = "get_live_json_data_versions";
inline constexpr std::string_view kGetLatestJsonUrls = "get_latest_json_urls";
inline constexpr std::string_view kBuildVersion = "build_version";
inline constexpr std::string_view kJsonShortcodes = "json_shortcodes";
inline constexpr std::string_view kJsonVersions = "json_versions";

// PvP arena.
inline constexpr std::string_view kGetPvpCityRankDetails = "getPvpCityRankDetails";
inline constexpr std::string_view kSendPlayerPvpData = "sendPlayerPvpData";
inline constexpr std::string_view kClaimPvpReward = "claimPvpReward";
inline constexpr std::string_view kGetPvpLeaders = "getPvpLeaders";

} // namespace brazemire::backend::events
