#pragma once

#include <string_view>

namespace brazemire {

/// What the product tells players about itself. Deployment values live here and nowhere else.
struct ProductInfo {
    static constexpr std::string_view kName = "Brazemire";
    /// The short word that names this build on the crash screen, so a report says which build it came from.
    static constexpr std::string_view kBuildVersionLabel = "saffron";
    /// The version players see on the options screen.
    static constexpr std::string_view kGameVersion = "1.3.2";
    static constexpr std::string_view kWebsiteAddress = "https://brazemire.org";
    /// The maker's pages elsewhere, opened from the options screen.
    static constexpr std::string_view kSocialPageAddress = "https://brazemire.org/community";
    static constexpr std::string_view kMicroblogAddress = "https://brazemire.org/news";
    static constexpr std::string_view kVideoChannelAddress = "https://brazemire.org/videos";
    static constexpr std::string_view kSupportEmail = "support@brazemire.org";
    /// What precedes a store item's code in the id of an in-app product.
    static constexpr std::string_view kProductPrefix = "org.brazemire.game.";
    /// The billing service's public key: none by default, since this build's test purchases sign nothing.
    static constexpr std::string_view kBillingPublicKey{};
    /// Where a player who enjoys the game is asked to leave a rating.
    static constexpr std::string_view kStorePageAddress = "https://brazemire.org/rate";
};

} // namespace brazemire
