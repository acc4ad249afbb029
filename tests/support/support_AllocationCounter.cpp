#include "tests/support/support_AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};

void* counted(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
} // namespace

long allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

// These replace the global pairs; GCC sees std::free meet a pointer that came
// from "new" inside the replacements themselves and would warn.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The nothrow pair too (std::stable_sort's buffer uses it): otherwise its
// blocks come from the library's allocator and go back through std::free.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
