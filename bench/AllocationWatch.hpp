#pragma once
// Reports the allocations per iteration of the benchmark loop it watches, as the
// counter "allocs/iter". Needs the counting operator new of CountingNew.hpp.
#include "CountingNew.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>

class AllocationWatch {
public:
    explicit AllocationWatch(benchmark::State& state) : state_(state), start_(allocations.load()) {}
    ~AllocationWatch() {
        const auto made = static_cast<double>(allocations.load() - start_);
        state_.counters["allocs/iter"] =
            made / static_cast<double>(std::max<benchmark::IterationCount>(state_.iterations(), 1));
    }
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

private:
    benchmark::State& state_;
    long start_;
};
