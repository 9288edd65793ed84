#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/extended.h"

// A 64-bit FNV-1a digest of the values added, for telling whether a computation's inputs
// stayed as they were.
class Digest {
public:
    void AddBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ULL;
    }
    void Add(std::uint64_t v) { AddBytes(&v, sizeof v); }
    // The 80 bits that hold the value; the rest of its storage is padding.
    void Add(Extended v) {
        unsigned char bits[10];
        std::memcpy(bits, &v, sizeof bits);
        AddBytes(bits, sizeof bits);
    }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};
