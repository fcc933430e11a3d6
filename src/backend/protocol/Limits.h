#pragma once

#include <cstddef>

/// Sizes that the wire never exceeds. Both ends enforce them, so a faulty or hostile peer costs little.
namespace brazemire::backend::limits {

/// The largest request or answer, in bytes: room for the largest cloud save bundle and table file.
inline constexpr std::size_t kMaxMessageBytes = 24 * 1024 * 1024;
inline constexpr std::size_t kMaxRequestIdLength = 64;
inline constexpr std::size_t kMaxUserNameLength = 254;
inline constexpr std::size_t kMinPasswordLength = 6;
inline constexpr std::size_t kMaxPasswordLength = 128;
inline constexpr std::size_t kMaxDisplayNameLength = 40;
inline constexpr std::size_t kMaxAccessTokenLength = 256;
inline constexpr std::size_t kMaxEventKeyLength = 64;
inline constexpr int kMaxLeaderboardEntries = 50;
/// JSON deeper than this is refused before it is walked.
inline constexpr int kMaxJsonDepth = 64;

} // namespace brazemire::backend::limits
