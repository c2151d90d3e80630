#include "tests/support/refused_allocations.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

constexpr std::size_t every_request = std::numeric_limits<std::size_t>::max();
std::atomic<std::size_t> largest_granted{every_request};

void* allocate(std::size_t bytes) noexcept {
    if (bytes > largest_granted.load(std::memory_order_relaxed)) return nullptr;
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void* allocate_or_throw(std::size_t bytes) {
    if (void* block = allocate(bytes)) return block;
    throw std::bad_alloc();
}

}  // namespace

namespace test_support {

RefusedAllocations::RefusedAllocations(std::size_t largest) { largest_granted.store(largest); }

RefusedAllocations::~RefusedAllocations() { largest_granted.store(every_request); }

}  // namespace test_support

// Every form that allocates or frees without an alignment of its own, so that no
// block is freed by another allocator than the one that made it (the sanitizers'
// builds check exactly that).
void* operator new(std::size_t bytes) { return allocate_or_throw(bytes); }
void* operator new[](std::size_t bytes) { return allocate_or_throw(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return allocate(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return allocate(bytes); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
