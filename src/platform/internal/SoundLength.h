#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <span>

namespace brazemire::platform::internal {

/// How long the sound in MP3 or WAV bytes lasts, in seconds, read from its headers and frames without decoding
/// a sample: the length the mixer's decoding gives, for a player that only keeps time.
Result<double> soundLengthSeconds(std::span<const std::uint8_t> bytes);

} // namespace brazemire::platform::internal
