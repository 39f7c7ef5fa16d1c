#pragma once

// Whether the tests (and the programs they run, built alike) are under AddressSanitizer: the
// programs are then many times slower, and their memory is mostly the sanitizer's own (its
// shadow, and the freed blocks it keeps aside), so bounds on time and memory do not apply.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kSousSanitiseur = true;
#else
constexpr bool kSousSanitiseur = false;
#endif
