#pragma once

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers' runtime has it; g++ ships no header that declares it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(  // NOLINT(bugprone-reserved-identifier)
    void (*malloc_hook)(const volatile void*, std::size_t), void (*free_hook)(const volatile void*));
#endif

// Counts the bytes allocated while it lives, frees not taken off: an upper bound of what a
// piece of code held at once. It needs the sanitizers' allocator, which the test build has.
class AllocationMeter {
public:
    AllocationMeter() {
        Install();
        Bytes_() = 0;
        Armed() = true;
    }
    ~AllocationMeter() { Armed() = false; }
    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;

    std::size_t Bytes() const { return Bytes_(); }

    static bool Available() {
#if defined(__SANITIZE_ADDRESS__)
        return true;
#else
        return false;
#endif
    }

private:
    static std::atomic<std::size_t>& Bytes_() {
        static std::atomic<std::size_t> bytes{0};
        return bytes;
    }
    static std::atomic<bool>& Armed() {
        static std::atomic<bool> armed{false};
        return armed;
    }
    static void Install() {
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer keeps the hooks for the life of the program: install them once.
        static const bool installed = [] {
            __sanitizer_install_malloc_and_free_hooks(
                [](const volatile void*, std::size_t size) {
                    if (Armed()) Bytes_() += size;
                },
                [](const volatile void*) {});
            return true;
        }();
        (void)installed;
#endif
    }
};
