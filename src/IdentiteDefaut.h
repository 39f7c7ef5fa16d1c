#pragma once

#include "TableModeles.h"

#include <helvo/Evenement.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// A fault as the lists by quantity know it: the LID and absolute number of a classic event, the
// fault code and unit code of a FullCAN one (the other pair is zero or empty there). The fields
// that TriQuantite::operator== compares.
struct IdentiteDefaut {
    int numLID = 0;
    int numAbsolu = 0;
    std::string codeDefaut;
    std::string codeUCE;

    static IdentiteDefaut de(const Evenement& e) {
        return {e.numLID(), e.numAbsolu(), e.vueCodeDefaut(), e.vueCodeUCE()};
    }

    bool convient(const Evenement& e) const {
        return numLID == e.numLID() && numAbsolu == e.numAbsolu() &&
               codeDefaut == e.vueCodeDefaut() && codeUCE == e.vueCodeUCE();
    }

    static std::uint64_t cleLidAbsolu(const Evenement& e) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(e.numLID())) << 32) |
               static_cast<std::uint32_t>(e.numAbsolu());
    }

    // The hash of the identity of e: events of one fault share it.
    static std::size_t hachage(const Evenement& e) {
        std::size_t h = hacher(cleLidAbsolu(e));
        auto melanger = [&h](std::size_t v) {
            h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        };
        melanger(hacherTexte(e.vueCodeDefaut()));
        melanger(hacherTexte(e.vueCodeUCE()));
        return h;
    }
    // Codes are a few characters long (a classic event has no unit code): up to eight of them
    // make one integer, spread as the keys are.
    static std::size_t hacherTexte(const std::string& texte) {
        if (texte.size() > sizeof(std::uint64_t))
            return std::hash<std::string>{}(texte);
        std::uint64_t octets = texte.size();
        for (const char c : texte)
            octets = octets << 8 | static_cast<unsigned char>(c);
        return hacher(octets);
    }
};
