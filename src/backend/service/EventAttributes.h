#pragma once

// Checked reads of an event's attributes. Included only by the service's own sources.

#include "backend/service/ServiceState.h"

namespace brazemire::backend {

/// A whole-number attribute within [min, max]; none when absent, of another type or out of range.
std::optional<std::int64_t> integerAttribute(const EventContext& context, std::string_view name, std::int64_t min,
                                             std::int64_t max);
/// A text attribute of 1 to `maxLength` bytes without control characters.
std::optional<std::string> textAttribute(const EventContext& context, std::string_view name, std::size_t maxLength);
/// An id as the game's tables write them: 1 to 64 lower-case letters, digits and underscores.
std::optional<std::string> idAttribute(const EventContext& context, std::string_view name);
bool isTableId(std::string_view text);
/// A month key, "2026-3": a four-digit year, "-", and the month 1 to 12 without a leading zero.
bool isMonthKey(std::string_view text);
/// Orders month keys by time.
int monthIndex(std::string_view monthKey);

} // namespace brazemire::backend
