#pragma once

#include <string>
#include <string_view>

namespace brazemire::backend {

/// How much work a password hash costs. Players get the interactive cost; tests and benchmarks the least.
enum class PasswordCost { Interactive, Minimal };

/// Random identifiers and the hashes that keep secrets out of the database in the clear.
namespace secrets {

/// Sets up the crypto library once per process; false when it cannot run.
bool initialise();

/// `bytes` random bytes as lower-case hexadecimal text.
std::string randomHex(std::size_t bytes);

/// A keyed BLAKE2b digest: user names, session tokens and social secrets are looked up by this, never stored.
std::string keyedDigest(std::string_view key, std::string_view text);

/// An Argon2id hash string of the password; empty when the memory for it cannot be had.
std::string hashPassword(std::string_view password, PasswordCost cost);
bool verifyPassword(const std::string& hash, std::string_view password);

/// Compares two equal-length texts in time that does not depend on where they differ.
bool equalInConstantTime(std::string_view a, std::string_view b);

} // namespace secrets
} // namespace brazemire::backend
