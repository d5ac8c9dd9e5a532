#pragma once
// The run's one storefront, if it has one. Lives with the runtime, so the storefront and
// its registrations survive scene loads; absent (no host, or a host with no service) when
// the run has no storefront.
#include "platform/runtime/RuntimeService.hpp"
#include "platform/services/StorefrontService.hpp"

#include <memory>

namespace platform {

class StorefrontHost : public RuntimeService {
public:
    explicit StorefrontHost(Runtime& /*runtime*/) {}

    void install(std::unique_ptr<StorefrontService> service) { service_ = std::move(service); }
    StorefrontService* service() const { return service_.get(); }

    void afterInput(Runtime& runtime) override {
        if (service_) service_->update(runtime);
    }

    // The run's storefront, or null.
    static StorefrontService* find(const Runtime& runtime);

private:
    std::unique_ptr<StorefrontService> service_;
};

}  // namespace platform
