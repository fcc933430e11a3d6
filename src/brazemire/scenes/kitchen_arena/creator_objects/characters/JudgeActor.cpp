/*
 * Seats a judge by building the skeleton named after the judge's id, then turns each requested
 * activity into an animation name and loops it on one track. Requests made while there is no
 * player are dropped.
 */
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/JudgeActor.h"

#include "brazemire/data/ids/JudgeID.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "spine_adapter/SpineMovie.h"

#include <string>

namespace brazemire {

namespace {

constexpr int kTrack = 0;

} // namespace

void JudgeActor::setup(engine::AssetLoader& assets, const JudgeID& judgeID) {
    // The folder and the first animation must be in place before the build calls, which receive
    // only the assets.
    directory = kFolderPrefix + judgeID.judgeIDString;
    startingAnimation = kStartingAnimation;
    if (!get_spineMoviePlayer()) {
        startupSetup(assets);
    } else {
        setupSpineMoviePlayer(assets);
    }
}

std::string_view JudgeActor::animationName(JudgeActorAnimationType type) {
    switch (type) {
    case JudgeActorAnimationType::IDLE:
        return "idle";
    case JudgeActorAnimationType::GREET:
        return "intro";
    case JudgeActorAnimationType::CLAP:
        return "cheer";
    case JudgeActorAnimationType::TALK:
        return "talk";
    case JudgeActorAnimationType::TASTE:
        return "taste";
    }
    // Reached only by a value outside the enum; leaving out a default case lets compilers warn
    // when a new type has no name here.
    return "idle";
}

void JudgeActor::loop(JudgeActorAnimationType type) {
    if (const auto& movie = get_spineMoviePlayer()) {
        movie->loop(kTrack, std::string(animationName(type)));
    }
}

void JudgeActor::loopARandomBattleAnimation() {
    engine::Entity* owner = entityPointer();
    auto services = owner != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*owner) : nullptr;
    // The bag holds four types, so the index runs from 0 to 3; without the services it is 0, which
    // is IDLE.
    const int index = services ? services->random().below(static_cast<int>(kBattleAnimationBag.size())) : 0;
    loop(kBattleAnimationBag[static_cast<std::size_t>(index)]);
}

} // namespace brazemire
