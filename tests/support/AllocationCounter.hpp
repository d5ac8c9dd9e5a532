#pragma once
// Counts heap allocations made through the global operator new of this test
// binary, so tests can show that a steady-state frame allocates nothing.
#include <cstdint>

namespace testsupport {

uint64_t allocationCount();

// Allocations made while the scope is alive.
class AllocationScope {
public:
    AllocationScope() : start_(allocationCount()) {}
    uint64_t count() const { return allocationCount() - start_; }

private:
    uint64_t start_;
};

}  // namespace testsupport
