#pragma once

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

// The class name as written in the code ("EtatInitialiser"), for the activation lines of the
// automata.
inline std::string nomClasse(const std::type_info& type) {
    int statut = 0;
    std::unique_ptr<char, void (*)(void*)> nom(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &statut), std::free);
    return statut == 0 && nom ? std::string(nom.get()) : std::string(type.name());
}
