/*
 * Turns the backend's ranking answer into an arena offer. `make` reads the player's fame and
 * entries first, because the price and the rounds are worked out from them. It then fills the
 * places one by one with a matched opponent or a challenger, sorts them, and last picks the top
 * chef, which may be the first of the sorted list. Missing or wrongly typed fields turn into
 * zeros, empty ids or a fallback name instead of stopping the work.
 */
#include "brazemire/scenes/pvp_scene/PvpArenaOffer.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/objects/competition/CompetitionOpponent.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <optional>

namespace brazemire {

namespace {

std::optional<std::string> textOf(const engine::Json& value) {
    return value.isString() ? value.asText() : std::nullopt;
}

// Only a JSON number counts: a fame sent as the text "120" gives nothing, and the callers here
// then take 0 or pass the gap on.
std::optional<int> intOf(const engine::Json& value) {
    return value.isNumber() ? std::optional<int>(static_cast<int>(value.integer())) : std::nullopt;
}

PvpOpponentSelection matchedOpponent(const engine::Json& entry, std::shared_ptr<PvpCompetition> round, int fameLevel) {
    const engine::Json comp = entry["pvpComp"];
    const int fame = intOf(entry["pvpRank"]["fameAmount"]).value_or(0);
    const auto chefID = textOf(comp["chefId"]);
    // The round keeps the ids as they came; the switch to the battle takes only those our tables know.
    round->setupOpponent(fameLevel, chefID, textOf(comp["chefSkin"]), fame, textOf(comp["recipeId"]),
                         intOf(comp["recipePower"]), false);
    return {chefID.value_or(""), PvpArenaOffer::shownName(comp), fame, std::move(round)};
}

PvpOpponentSelection challenger(std::shared_ptr<PvpCompetition> round, int fameLevel, const GlobalConfig& config,
                                engine::Random& random) {
    const int fame = PvpCompetition::generateAiOpponentFame(random, config);
    // The power comes from a config key ending in the fame level: level 3 reads "pvp_aipower3".
    // The fame is drawn at random instead.
    const int power = config.getInt("pvp_aipower" + std::to_string(fameLevel));
    round->setupOpponent(fameLevel, std::nullopt, std::nullopt, fame, std::nullopt, power, true);
    // Read after `setupOpponent`, since the id and the name shown in the row come from the
    // opponent the round now holds.
    const auto& opponent = round->getCompetitionOpponent();
    std::string id = opponent ? opponent->get_opponentID().value_or("") : "";
    const auto& names = opponent ? opponent->get_opponentNamePool() : std::nullopt;
    std::string name = names && !names->empty() ? names->front() : PvpArenaOffer::kUnnamedOpponent;
    return {std::move(id), std::move(name), fame, std::move(round)};
}

} // namespace

PvpArenaOffer PvpArenaOffer::make(const engine::Json& rankDetails,
                                  const std::function<std::shared_ptr<PvpCompetition>()>& freshRound, int fameLevel,
                                  const GlobalConfig& config, engine::Random& random) {
    PvpArenaOffer offer;
    const engine::Json rank = rankDetails["playerPvpRank"];
    if (rank.isObject()) {
        offer.playerFame = intOf(rank["fameAmount"]).value_or(0);
        offer.entriesToday = intOf(rank["dailyPostCount"]).value_or(0);
    }
    offer.cost = Pvp::getPvpCost(Pvp::cashCostsFromConfig(config), Pvp::gemCostFromConfig(config), fameLevel,
                                 offer.entriesToday);

    const engine::Json opponents = rankDetails["opponents"];
    for (int i = 0; i < kOpponentCount; ++i) {
        // A place without a round is skipped, so `selections` may hold fewer than `kOpponentCount`
        // entries.
        auto round = freshRound ? freshRound() : nullptr;
        if (!round) {
            continue;
        }
        round->setupPlayer(offer.playerFame);
        const engine::Json entry = opponents.isArray() ? opponents[i] : engine::Json();
        // Just one branch runs, so the round is moved once. An entry that is no object gets a
        // challenger.
        offer.selections.push_back(entry.isObject() ? matchedOpponent(entry, std::move(round), fameLevel)
                                                    : challenger(std::move(round), fameLevel, config, random));
    }
    // Equal fames keep the order of their places: 120, 300, 120, 80 becomes 300, first 120, second
    // 120, 80.
    std::stable_sort(offer.selections.begin(), offer.selections.end(),
                     [](const PvpOpponentSelection& a, const PvpOpponentSelection& b) {
                         return a.getFameAmount() > b.getFameAmount();
                     });

    const engine::Json leader = rankDetails["leader"];
    if (leader.isObject()) {
        offer.topChef = {textOf(leader["pvpComp"]["chefId"]).value_or(""),
                         plainText(textOf(leader["pvpRank"]["displayName"]).value_or(kUnnamedOpponent)),
                         intOf(leader["pvpRank"]["fameAmount"]).value_or(0), nullptr};
    } else if (!offer.selections.empty()) {
        // Relies on the sort above: the front entry has the highest fame. The top chef carries no
        // round, as nobody challenges it from here.
        const PvpOpponentSelection& strongest = offer.selections.front();
        offer.topChef = {strongest.getId(), strongest.getName(), strongest.getFameAmount(), nullptr};
    }
    return offer;
}

std::string PvpArenaOffer::shownName(const engine::Json& pvpComp) {
    for (const char* field : {"displayName", "userName"}) {
        std::string name = plainText(textOf(pvpComp[field]).value_or(""));
        if (!name.empty()) {
            return name;
        }
    }
    return kUnnamedOpponent;
}

std::string PvpArenaOffer::plainText(std::string_view text, std::size_t maxLength) {
    std::string kept;
    std::size_t offset = 0;
    std::size_t count = 0;
    // Dropped characters do not count towards `maxLength`, as `count` grows only for kept ones.
    // The limit is in code points, not bytes, so a multi-byte letter is not cut in half.
    while (offset < text.size() && count < maxLength) {
        const char32_t codePoint = engine::utf8::decode(text, offset);
        // Drops the control ranges 0x00 to 0x1F and 0x7F to 0x9F, and U+FFFD, Unicode's
        // replacement character.
        if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0) || codePoint == 0xFFFD) {
            continue;
        }
        engine::utf8::append(kept, codePoint);
        ++count;
    }
    // Trimming follows the cut, so leading spaces use up the limit: with `maxLength` 5, "  Anna"
    // keeps "  Ann" and returns "Ann". Text of blanks alone returns empty, which lets `shownName`
    // try its next field.
    const auto first = kept.find_first_not_of(' ');
    const auto last = kept.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : kept.substr(first, last - first + 1);
}

} // namespace brazemire
