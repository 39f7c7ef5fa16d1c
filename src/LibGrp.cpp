/*
 * Builds a table of phrase references for the values shown by context groups A to F, then answers
 * lookups of a value's label or unit. The constructor expands each row of kGroupes into records
 * keyed by group letter and position. Both getters go through trouver, which logs a miss and
 * returns null, and they turn that null into an empty string.
 */
#include "GroupeJdd.h"

#include <debugout/DebugStream.h>

namespace {
const char* const kSource = "src\\LibGrp";

const char* const kTension = "@P3126-DIAGPH";
const char* const kUniteTension = "@P2953-DIAGPH";
const char* const kSev = "@P8437-DIAGPH";
const char* const kTempExterieur = "@P5743-DIAGPH";
const char* const kTempEau = "@P6066-DIAGPH";
const char* const kUniteTemperature = "@P408-DIAGPH";
const char* const kVitesse = "@P5423-DIAGPH";
const char* const kRegime = "@P5424-DIAGPH";
// The speed and engine-speed units, those of the FullCAN variables.
const char* const kUniteVitesse = "@P1521-DIAGPH";
const char* const kUniteRegime = "@P1530-DIAGPH";

struct Valeur {
    const char* libelle;
    const char* unite;
};

const Valeur kValeurTension{kTension, kUniteTension};
const Valeur kValeurSev{kSev, ""};
const Valeur kValeurTempExterieur{kTempExterieur, kUniteTemperature};
const Valeur kValeurTempEau{kTempEau, kUniteTemperature};
const Valeur kValeurVitesse{kVitesse, kUniteVitesse};
const Valeur kValeurRegime{kRegime, kUniteRegime};

// Every group starts with the battery voltage and the SEV status; the last two values vary.
struct Groupe {
    char lettre;
    // Positions count from 0, so this is the value at position 2 and quatrieme the one at 3.
    Valeur troisieme;
    Valeur quatrieme;
};

const Groupe kGroupes[] = {
    {'A', kValeurTempExterieur, kValeurTempEau}, {'B', kValeurVitesse, kValeurRegime},
    {'C', kValeurTempExterieur, kValeurVitesse}, {'D', kValeurTempExterieur, kValeurRegime},
    {'E', kValeurTempEau, kValeurVitesse},       {'F', kValeurTempEau, kValeurRegime},
};

// Shifts only a to z, so 'b' finds group 'B'; other characters pass unchanged.
char majuscule(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
} // namespace

// Six groups of four values give 24 records.
GroupeJdd::GroupeJdd() : m_libelles(7, 0, 4) {
    for (const Groupe& g : kGroupes) {
        const Valeur valeurs[4] = {kValeurTension, kValeurSev, g.troisieme, g.quatrieme};
        for (int numero = 0; numero < 4; ++numero)
            m_libelles.Add(
                LibellesGroupe(g.lettre, numero, valeurs[numero].libelle, valeurs[numero].unite));
    }
}

const LibellesGroupe* GroupeJdd::trouver(char p_groupe, int p_numero) const {
    // The probe needs no texts, since records compare equal on group and position alone.
    const int position = m_libelles.Find(LibellesGroupe(majuscule(p_groupe), p_numero, "", ""));
    // Tested before the cast below, which would turn a negative position into a huge index.
    if (position < 0) {
        DebugStream::acqFlux(kSource)
            << "GroupeJdd::GetLibelleParam, groupe non trouvé" << std::endl;
        return nullptr;
    }
    // Points into the table; the getters copy the text out.
    return &m_libelles[static_cast<std::size_t>(position)];
}

std::string GroupeJdd::GetLibelleParam(char p_groupe, int p_numero) const {
    const LibellesGroupe* libelles = trouver(p_groupe, p_numero);
    return libelles ? libelles->libelle() : std::string();
}

std::string GroupeJdd::GetUniteParam(char p_groupe, int p_numero) const {
    const LibellesGroupe* libelles = trouver(p_groupe, p_numero);
    return libelles ? libelles->unite() : std::string();
}
