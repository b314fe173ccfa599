#pragma once

// Counts every heap allocation of the program that includes this header (once per program):
// the figure the benchmarks report for steady-state frames. malloc, calloc and realloc are
// counted where they are called from anywhere in the process (the GL driver, Bullet, the C++
// library's operator new), not only the game's own operator new.
#include <atomic>
#include <cstddef>

namespace bench {
inline std::atomic<long> allocations{0};
inline long Allocations() {
    return allocations.load(std::memory_order_relaxed);
}
}  // namespace bench

#if defined(__SANITIZE_ADDRESS__)
#define GAMBIT_BENCH_OWN_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAMBIT_BENCH_OWN_MALLOC 0
#endif
#endif
#ifndef GAMBIT_BENCH_OWN_MALLOC
#define GAMBIT_BENCH_OWN_MALLOC 1
#endif

#if GAMBIT_BENCH_OWN_MALLOC
// glibc's own entry points: the definitions below take the place of malloc for the whole
// process, shared libraries included, and hand the work on to these.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}
#else
// The sanitizer owns malloc; only the program's own operator new can be counted.
#include <cstdlib>
#include <new>
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
#endif
