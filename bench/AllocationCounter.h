// Counts heap allocations for the benchmarks that report them per frame.
// Include it in exactly one file of a benchmark program, then read
// AllocationCount() (operator new) and CAllocationCount() (malloc and its
// kin, called by C code such as the GL driver) before and after the frames.
//
// The global operator new is replaced, and malloc, calloc, realloc,
// aligned_alloc, memalign and posix_memalign are interposed: the program's own
// definitions win over the C library's for every shared library loaded into
// it, the GL driver included, and forward to glibc's __libc_* entry points, so
// free() stays glibc's. operator new allocates through __libc_malloc directly,
// so the two counts do not overlap.
//
// Where the C allocations come from: with BENCH_ALLOC_TRACE set, calls made
// while TraceCAllocations(true) holds, between StartCAllocationTrace() and
// PrintCAllocationTrace(), record their
// call stacks (into fixed storage: the recording allocates nothing), and the
// print shows the busiest stacks, symbolised as far as the libraries allow.
// BENCH_ALLOC_TRACE=new records operator new's calls instead.
#pragma once

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
}

namespace bench_support {
inline std::atomic<long> g_allocations{0};
inline std::atomic<long> g_cAllocations{0};
inline long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
inline long CAllocationCount() {
    return g_cAllocations.load(std::memory_order_relaxed);
}

// ---- Tracing, off unless BENCH_ALLOC_TRACE is set
constexpr int kTraceDepth = 14;
constexpr size_t kTraceSlots = 4096;
struct TraceSlot {
    uint64_t key = 0;
    long count = 0;
    int depth = 0;
    void* frames[kTraceDepth] = {};
};
inline TraceSlot g_traceSlots[kTraceSlots];
inline bool g_traceStarted = false;
inline std::atomic<bool> g_tracing{false};
inline thread_local bool t_inTrace = false;

inline void RecordCAllocation() {
    if (!g_tracing.load(std::memory_order_relaxed) || t_inTrace) return;
    t_inTrace = true;
    void* frames[kTraceDepth + 2];
    const int n = backtrace(frames, kTraceDepth + 2);
    // Skip this function and the interposed allocator.
    const int first = std::min(n, 2), depth = n - first;
    uint64_t key = 1469598103934665603ull;
    for (int i = first; i < n; ++i) key = (key ^ uint64_t(uintptr_t(frames[i]))) * 1099511628211ull;
    key |= 1;
    for (size_t probe = 0; probe < kTraceSlots; ++probe) {
        TraceSlot& s = g_traceSlots[(key + probe) % kTraceSlots];
        if (s.key == 0) {
            s.key = key;
            s.depth = depth;
            std::copy_n(frames + first, depth, s.frames);
        }
        if (s.key == key) {
            ++s.count;
            break;
        }
    }
    t_inTrace = false;
}

inline bool TraceRequested() {
    return std::getenv("BENCH_ALLOC_TRACE") != nullptr;
}
// BENCH_ALLOC_TRACE=new traces operator new instead of the C allocator.
inline bool g_traceNew = false;

inline void StartCAllocationTrace() {
    if (!TraceRequested()) return;
    // backtrace() loads its unwinder on first use; that happens here, not in a frame.
    void* warm[2];
    backtrace(warm, 2);
    for (TraceSlot& s : g_traceSlots) s = {};
    g_traceNew = std::string_view(std::getenv("BENCH_ALLOC_TRACE")) == "new";
    g_traceStarted = true;
}

// Recording on for the calls that should be looked at (a scene's frames),
// off around the others (the reference drawing between them).
inline void TraceCAllocations(bool on) {
    if (g_traceStarted) g_tracing = on;
}

// Prints the busiest stacks recorded since the start, with their counts per frame.
inline void PrintCAllocationTrace(const char* title, long frames) {
    if (!g_traceStarted) return;
    g_traceStarted = false;
    g_tracing = false;
    TraceSlot* order[kTraceSlots];
    size_t used = 0;
    for (TraceSlot& s : g_traceSlots)
        if (s.key) order[used++] = &s;
    std::sort(order, order + used, [](auto* a, auto* b) { return a->count > b->count; });
    std::fprintf(stderr, "---- %s allocations by stack: %s (%zu stacks)\n", g_traceNew ? "operator new" : "C", title, used);
    for (size_t i = 0; i < std::min<size_t>(used, 60); ++i) {
        std::fprintf(stderr, "%.2f per frame:\n", double(order[i]->count) / double(frames));
        std::fflush(stderr);
        backtrace_symbols_fd(order[i]->frames, order[i]->depth, STDERR_FILENO);
    }
}
}  // namespace bench_support

// The replacement pair below is matched; GCC cannot see that through malloc/free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (bench_support::g_traceNew) bench_support::RecordCAllocation();
    if (void* p = __libc_malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

extern "C" {
void* malloc(size_t n) {
    bench_support::g_cAllocations.fetch_add(1, std::memory_order_relaxed);
    if (!bench_support::g_traceNew) bench_support::RecordCAllocation();
    return __libc_malloc(n);
}
void* calloc(size_t count, size_t size) {
    bench_support::g_cAllocations.fetch_add(1, std::memory_order_relaxed);
    if (!bench_support::g_traceNew) bench_support::RecordCAllocation();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t n) {
    bench_support::g_cAllocations.fetch_add(1, std::memory_order_relaxed);
    if (!bench_support::g_traceNew) bench_support::RecordCAllocation();
    return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
    bench_support::g_cAllocations.fetch_add(1, std::memory_order_relaxed);
    if (!bench_support::g_traceNew) bench_support::RecordCAllocation();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) {
    bench_support::g_cAllocations.fetch_add(1, std::memory_order_relaxed);
    if (!bench_support::g_traceNew) bench_support::RecordCAllocation();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
    bench_support::g_cAllocations.fetch_add(1, std::memory_order_relaxed);
    if (!bench_support::g_traceNew) bench_support::RecordCAllocation();
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = __libc_memalign(alignment, n);
    if (!p && n) return ENOMEM;
    *out = p;
    return 0;
}
}
