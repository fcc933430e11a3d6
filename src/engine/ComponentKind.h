#pragma once

namespace brazemire::engine {

/// The slot a component takes on its entity: an entity holds at most one component of each kind. A kind
/// belongs to a base class (every sprite shares the sprite kind), so the number says what a component is for,
/// not which C++ type it has.
using ComponentKind = int;

/// The kinds of the engine's own components. The game's kinds are its own and must not reuse these numbers.
namespace kind {
inline constexpr ComponentKind editorObject = 0;
inline constexpr ComponentKind scene = 1;
inline constexpr ComponentKind moviePlayer = 2;
inline constexpr ComponentKind sprite = 3;
inline constexpr ComponentKind scriptRunner = 4;
inline constexpr ComponentKind assetLoader = 5;
inline constexpr ComponentKind sceneDirector = 6;
inline constexpr ComponentKind soundMixer = 7;
inline constexpr ComponentKind inputDispatcher = 8;
inline constexpr ComponentKind stage = 9;
inline constexpr ComponentKind layoutBuilder = 12;
inline constexpr ComponentKind runtimeServices = 14;
} // namespace kind

} // namespace brazemire::engine
