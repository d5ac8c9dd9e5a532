#pragma once
// Counts the benchmark program's operator new calls.
namespace stress {
long long heapAllocations();
}
