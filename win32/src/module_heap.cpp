/// Each module's operator new and delete, over a heap of its own (mimalloc, linked into the module).
/// The C library's heap serves every thread of the process under one lock, and both the engine's
/// thread and the user-interface thread allocate for every line: with a heap per thread neither
/// waits for the other. Each module frees only what it allocated, so each may keep its own heap.

#include <mimalloc.h>

#include <cstddef>
#include <new>

namespace {

std::size_t bytes(std::align_val_t alignment) {
    return static_cast<std::size_t>(alignment);
}

}  // namespace

void* operator new(std::size_t size) {
    return mi_new(size);
}
void* operator new[](std::size_t size) {
    return mi_new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return mi_new_nothrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return mi_new_nothrow(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return mi_new_aligned(size, bytes(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return mi_new_aligned(size, bytes(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return mi_new_aligned_nothrow(size, bytes(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return mi_new_aligned_nothrow(size, bytes(alignment));
}

// mimalloc frees any of its blocks, aligned or not, by the pointer alone.
void operator delete(void* block) noexcept {
    mi_free(block);
}
void operator delete[](void* block) noexcept {
    mi_free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    mi_free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    mi_free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    mi_free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    mi_free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    mi_free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    mi_free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    mi_free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    mi_free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    mi_free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    mi_free(block);
}
