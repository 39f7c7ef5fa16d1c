#pragma once

#include <helvo/Evenement.h>
#include <helvo/Export.h>

#include <string>

// A filter of the fault log: keeps the events that satisfy its criterion. Off and stale when
// built; its last result is cached until it is switched on or off.
class HELVO_EXPORT FiltreJdd {
public:
    enum TypeDeFiltre { FILTRE_KM = 0, FILTRE_CONTEXTE = 1 };

    FiltreJdd(TypeDeFiltre p_type, const std::string& p_libelle);
    virtual ~FiltreJdd();
    FiltreJdd(const FiltreJdd&) = delete;
    FiltreJdd& operator=(const FiltreJdd&) = delete;

    // True when the event does not satisfy the criterion, whether the filter is on or off.
    virtual bool exclureEvenement(const Evenement* evenement) const = 0;

    bool actif() const;
    // A new value makes the cached result stale; the same value changes nothing.
    void setActif(bool p_actif);
    bool modifie() const;
    void setModifie(bool p_modifie);

    // The events of the array that the filter retains, in their order. While the filter is
    // fresh, the previous result is handed back whatever array is passed.
    TableauEvenements& filtrer(TableauEvenements evenements);

    // Filters are equal when they are of the same kind.
    bool operator==(const FiltreJdd& autre) const;

    // False when the filter is off, else exclureEvenement.
    bool evenementAExclure(const Evenement* evenement) const;

    const std::string& getLibelle() const;
    // The phrase reference of the filter's name ("@P15436-DIAGPH").
    const std::string& GetThesauLibelle() const;
    // The text that shows whether the filter is on or off.
    const std::string& getEtat() const;

protected:
    TableauEvenements m_resultat; // refers to the journal's events, owns none
    std::string m_thesauLibelle;

private:
    bool m_actif;
    bool m_modifie;
    TypeDeFiltre m_type;
    std::string m_libelle;
    std::string m_etats[2]; // 0 off, 1 on
};
