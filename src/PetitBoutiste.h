#pragma once

#include <cstdint>

// The numbers of the fault-log file and of the FullCAN variables are little-endian, whatever the
// byte order of the machine that reads them: the n bytes from octets, the first the lowest.
namespace PetitBoutiste {
inline std::uint16_t mot16(const unsigned char* octets) {
    return static_cast<std::uint16_t>(octets[0] | (octets[1] << 8));
}
inline std::uint32_t mot32(const unsigned char* octets) {
    return static_cast<std::uint32_t>(octets[0]) | (static_cast<std::uint32_t>(octets[1]) << 8) |
           (static_cast<std::uint32_t>(octets[2]) << 16) |
           (static_cast<std::uint32_t>(octets[3]) << 24);
}
// The same from the bytes of a variable, held as char.
inline std::uint16_t mot16(const char* octets) {
    return mot16(reinterpret_cast<const unsigned char*>(octets));
}
inline std::uint32_t mot32(const char* octets) {
    return mot32(reinterpret_cast<const unsigned char*>(octets));
}
} // namespace PetitBoutiste
