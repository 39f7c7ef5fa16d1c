/*
 * Builds events, context values and variables in memory, so that tests can feed the journal and
 * its displays without a log file.
 */
#pragma once

#include <helvo/Evenement.h>
#include <helvo/JddObj.h>
#include <helvo/VaJDD.h>
#include <helvo/ValeursContexte.h>

#include <cstring>
#include <memory>
#include <vector>

// Events built for a test; the fixture owns them and the array refers to them, as the journal's
// filter result refers to the journal's events.
struct Evenements {
    // Each event has its own heap allocation, so the pointers in tableau stay valid when this
    // vector grows.
    std::vector<std::unique_ptr<Evenement>> proprietaires;
    TableauEvenements tableau;

    // The returned reference lets a test set further fields; it is valid as long as this object
    // lives.
    Evenement& ajouter(int numLID = 1, int numAbsolu = 1, char groupe = 'A') {
        proprietaires.push_back(std::make_unique<Evenement>());
        Evenement& e = *proprietaires.back();
        e.numLID(numLID);
        e.numAbsolu(numAbsolu);
        e.groupe(groupe);
        tableau.Add(&e);
        return e;
    }
    // Adds an entry with no owned event, so tableau becomes longer than proprietaires.
    void ajouterNul() { tableau.Add(nullptr); }
    // Makes the events the journal's filter result (the journal takes a copy of the array).
    void filtrer(JddObj& journal) const {
        // Only pointers are copied, so this object must outlive the journal's use of the result.
        TableauEvenements copie = tableau;
        journal.setResultatFiltre(copie);
    }
};

struct Classique {
    float tension = 255.0f;
    unsigned char sev = 0xFF;
    float vitesse = 255.0f;
    float eau = 255.0f;
    float exterieur = 255.0f;
    float regime = 255.0f;
    unsigned long km = 0xFFFFFFFFul;

    // Builds a new object from the current fields; later changes to them do not reach it.
    ValeursContexte contexte() const {
        ValeursContexte c;
        c.tensionBatterie(tension);
        c.donneesSEV(sev);
        c.vitesseVehicule(vitesse);
        c.tempEau(eau);
        c.tempExterieur(exterieur);
        c.regime(regime);
        c.km(km);
        return c;
    }
};

inline VaJDD va(unsigned char type, std::vector<unsigned char> octets) {
    VaJDD v;
    v.setTypeVA(type);
    v.setNbOctetValeur(static_cast<unsigned>(octets.size()));
    // With no bytes the length is 0 and the value is never set.
    if (!octets.empty())
        v.setValeurVA(reinterpret_cast<const char*>(octets.data()),
                      static_cast<unsigned>(octets.size()));
    return v;
}

inline VaJDD vaReel(unsigned char type, float valeur) {
    std::vector<unsigned char> octets(4);
    // Copies the float in host byte order: on a little-endian machine 1.0f becomes 00 00 80 3F.
    std::memcpy(octets.data(), &valeur, 4);
    return va(type, octets);
}

// Variables are added in the order given, and the mileage is set to 0 unless passed.
inline ValeursContexte contexteVA(const std::vector<VaJDD>& variables, unsigned long km = 0) {
    ValeursContexte c;
    c.km(km);
    for (const VaJDD& v : variables)
        c.addLesVA(v);
    return c;
}
