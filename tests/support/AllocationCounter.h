// Counts the heap allocations made on the calling thread while a counter lives, by
// replacing the global allocation functions. Include it in exactly one source file of a
// program: the replacements are definitions.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace test_support {
namespace detail {

// Off unless a counter lives, so the replaced allocator is plain malloc and free for the rest.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    if (counting) {
        ++allocations;
    }
    for (;;) {
        // aligned_alloc wants a whole number of alignments.
        void* memory =
            alignment == 0
                ? std::malloc(size == 0 ? 1 : size)
                : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
        if (memory) {
            return memory;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* AllocateOrNull(std::size_t size, std::size_t alignment = 0) noexcept {
    try {
        return Allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace detail

/// Counts this thread's allocations from its construction on; counters do not nest.
class AllocationCounter {
  public:
    AllocationCounter() {
        detail::allocations = 0;
        detail::counting = true;
    }
    ~AllocationCounter() { detail::counting = false; }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Count() const { return detail::allocations; }
};

}  // namespace test_support

// Every form is replaced, so no block is freed by an allocator that did not make it.
void* operator new(std::size_t size) {
    return test_support::detail::Allocate(size);
}
void* operator new[](std::size_t size) {
    return test_support::detail::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return test_support::detail::AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return test_support::detail::AllocateOrNull(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return test_support::detail::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return test_support::detail::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return test_support::detail::AllocateOrNull(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return test_support::detail::AllocateOrNull(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
