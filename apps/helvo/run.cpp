#include "Commandes.h"

#include <cstdio>

int lancerAutomate(const OptionsCommunes&) {
    std::puts("helvo: the fault-log automaton is not built yet.");
    return kSortieNormale;
}
