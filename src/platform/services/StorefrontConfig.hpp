#pragma once
// The simulated storefront's settings: the "storefront" member of the services file.
//
//   "storefront": {"enabled": true, "scutis": 500, "rate": 1, "currencyName": "Coins",
//                  "pageLoadFrames": 30}
//
// Every member is optional. "enabled": false makes the run's storefront absent.

#include "platform/data/JsonReader.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct StorefrontConfig {
    bool enabled = true;
    int32_t scutis = 500;                // the player's storefront currency at the start of the run
    int32_t rate = 1;                    // game money granted per unit of storefront currency
    std::string currencyName = "Coins";  // named in each exchange
    int32_t pageLoadFrames = 30;         // frames from opening the page to its ready announcement

    // Null, with one line per problem reported at the member's place, when it is not as above.
    static std::optional<StorefrontConfig> read(const JsonCursor& member);
};

}  // namespace platform
