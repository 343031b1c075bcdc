#pragma once
// Whether the test program runs under AddressSanitizer (scripts/sanitize).
// Its allocator keeps freed memory in a quarantine and gives none back to
// the system when asked, and it adds its own shadow to every allocation, so
// the process's resident size then says nothing of what the program holds:
// tests that measure it skip that measure.
namespace sanitizers {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool addressSanitizer = true;
#else
inline constexpr bool addressSanitizer = false;
#endif
#else
inline constexpr bool addressSanitizer = false;
#endif

inline constexpr const char *residentSizeUnknown =
    "AddressSanitizer's allocator keeps freed memory: the resident size is not the program's";

} // namespace sanitizers
