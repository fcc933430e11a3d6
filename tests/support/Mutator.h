#pragma once

// Mutated copies of valid samples for the readers of outside bytes. Every case follows from the seed and its
// index alone, so a failing case is found again by its two numbers. A run is bounded; the environment makes it
// longer by hand:
//   BRAZEMIRE_FUZZ_CASES=N   cases per target (default: the count the test asks for)
//   BRAZEMIRE_FUZZ_SEED=S    the first seed (default 1)
//   BRAZEMIRE_FUZZ_TRACE=1   print each case before it runs, to find the one a crash stops at

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::test {

class Mutator {
public:
    Mutator(std::uint64_t seed, std::vector<std::string> samples) : _random(seed), _samples(std::move(samples)) {}

    /// One sample changed by one to four mutations.
    std::string next() {
        std::string text = pick();
        const int rounds = 1 + below(4);
        for (int i = 0; i < rounds; ++i) {
            mutateOnce(text);
        }
        return text;
    }

    std::size_t below(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(_random);
    }
    int below(int n) { return static_cast<int>(below(static_cast<std::size_t>(n))); }

private:
    const std::string& pick() { return _samples[below(_samples.size())]; }

    void mutateOnce(std::string& text) {
        switch (below(8)) {
        case 0: // flip a bit
            if (!text.empty()) {
                text[below(text.size())] ^= static_cast<char>(1u << below(8));
            }
            break;
        case 1: { // insert bytes, often ones the readers care about
            static constexpr std::string_view kTokens[] = {"\"",      "{",    "}",  "[", "]", ",",    ":",    "\\",
                                                           "\\u0000", "\r\n", "\0", "0", "-", "e999", "\xff", "%"};
            std::string insert = below(2) == 0 ? std::string(kTokens[below(std::size(kTokens))])
                                               : std::string(1, static_cast<char>(below(256)));
            text.insert(below(text.size() + 1), insert);
            break;
        }
        case 2: // delete a run
            if (!text.empty()) {
                const std::size_t at = below(text.size());
                text.erase(at, 1 + below(std::min<std::size_t>(16, text.size() - at)));
            }
            break;
        case 3: // truncate
            text.resize(below(text.size() + 1));
            break;
        case 4: { // splice the head of this with the tail of another sample
            const std::string& other = pick();
            text = text.substr(0, below(text.size() + 1)) + other.substr(below(other.size() + 1));
            break;
        }
        case 5: // repeat a run
            if (!text.empty()) {
                const std::size_t at = below(text.size());
                const std::string run = text.substr(at, 1 + below(32));
                text.insert(at, run);
            }
            break;
        default: // change one value of the document, when it is one
            mutateJson(text);
            break;
        }
    }

    void mutateJson(std::string& text) {
        nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
        if (document.is_discarded()) {
            text.insert(below(text.size() + 1), "null");
            return;
        }
        std::vector<nlohmann::json*> nodes;
        collect(document, nodes);
        nlohmann::json& target = *nodes[below(nodes.size())];
        if (below(3) == 0 && target.is_object() && !target.empty()) {
            // Drop a key the reader may count on.
            auto it = target.begin();
            std::advance(it, below(target.size()));
            target.erase(it);
        } else {
            target = oddValue();
        }
        text = document.dump();
    }

    static void collect(nlohmann::json& node, std::vector<nlohmann::json*>& nodes) {
        nodes.push_back(&node);
        if (node.is_structured()) {
            for (auto& child : node) {
                collect(child, nodes);
            }
        }
    }

    nlohmann::json oddValue() {
        switch (below(12)) {
        case 0:
            return nullptr;
        case 1:
            return true;
        case 2:
            return -1;
        case 3:
            return 0;
        case 4:
            return 1e308;
        case 5:
            return -9223372036854775807LL - 1;
        case 6:
            return 18446744073709551615ULL;
        case 7:
            return 0.5;
        case 8:
            return std::string(1 + below(100000), 'x');
        case 9:
            return nlohmann::json::array({nlohmann::json::object()});
        case 10:
            return nlohmann::json::object({{"", nullptr}});
        default: {
            nlohmann::json deep = 1;
            const int depth = 1 + below(600);
            for (int i = 0; i < depth; ++i) {
                deep = nlohmann::json::array({deep});
            }
            return deep;
        }
        }
    }

    std::mt19937_64 _random;
    std::vector<std::string> _samples;
};

/// Cases a target runs: the test's own bound, or the count asked for by hand.
inline int fuzzCases(int bound) {
    const char* asked = std::getenv("BRAZEMIRE_FUZZ_CASES");
    return asked != nullptr ? std::atoi(asked) : bound;
}

inline std::uint64_t fuzzSeed() {
    const char* asked = std::getenv("BRAZEMIRE_FUZZ_SEED");
    return asked != nullptr ? std::strtoull(asked, nullptr, 10) : 1;
}

/// Feeds `cases` mutated samples to `reader`. An exception out of the reader or a case slower than
/// `caseSeconds` fails the test with the case's seed and index; a crash or a sanitizer report ends the process,
/// and BRAZEMIRE_FUZZ_TRACE names the case it stopped at.
inline void fuzz(std::string_view target, std::vector<std::string> samples, int cases,
                 const std::function<void(const std::string&)>& reader, double caseSeconds = 5) {
    const std::uint64_t seed = fuzzSeed();
    Mutator mutator(seed, std::move(samples));
    const bool trace = std::getenv("BRAZEMIRE_FUZZ_TRACE") != nullptr;
    const int count = fuzzCases(cases);
    for (int index = 0; index < count; ++index) {
        const std::string input = mutator.next();
        if (trace) {
            std::fprintf(stderr, "%.*s seed %llu case %d: %zu bytes\n", static_cast<int>(target.size()), target.data(),
                         static_cast<unsigned long long>(seed), index, input.size());
        }
        const auto start = std::chrono::steady_clock::now();
        try {
            reader(input);
        } catch (const std::exception& e) {
            ADD_FAILURE() << target << " seed " << seed << " case " << index << " threw: " << e.what()
                          << "\ninput: " << input.substr(0, 400);
            return;
        } catch (...) {
            ADD_FAILURE() << target << " seed " << seed << " case " << index << " threw a non-exception";
            return;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > caseSeconds) {
            ADD_FAILURE() << target << " seed " << seed << " case " << index << " took " << seconds
                          << " s\ninput: " << input.substr(0, 400);
            return;
        }
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << target << " seed " << seed << " case " << index << "\ninput: " << input.substr(0, 400);
            return;
        }
    }
}

} // namespace brazemire::test
