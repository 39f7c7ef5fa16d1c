/*
 * Carries the result of a context search to the window that shows it, as plain values with no
 * check or calculation. Each setter shares its name with a getter and differs by its argument.
 * There is no reset: a record filled a second time keeps the earlier value of every field that is
 * not set again, so a search that must start clean needs a new object.
 */
#pragma once

#include <utilkit/StringVector.h>

#include <string>

// The context record that the context and significance searches fill and the context windows
// show. It keeps what is set until it is shown.
class AffichageContexte {
public:
    // The mode is stored and returned as a plain int, so the compiler does not hold it to this
    // list: a switch on it needs a case for other values.
    enum ModeAffichageFullCan {
        MODE_FULLCAN_AUCUN = 0,
        MODE_FULLCAN_SANS_VA = 1,
        MODE_FULLCAN_AVEC_VA = 2,
        MODE_FULLCAN_MINMAX_SANS_VA = 3,
        MODE_FULLCAN_MINMAX_AVEC_VA = 4
    };

    void titre(const std::string& v) { m_titre = v; }
    void libelleDefaut(const std::string& v) { m_libelleDefaut = v; }
    // The lists are copied whole, and nothing compares their lengths. Code that walks labels and
    // values side by side must check both sizes.
    void libellesContexte(const StringVector& v) { m_libellesContexte = v; }
    void libellesContexte2(const StringVector& v) { m_libellesContexte2 = v; }
    void apparition(const StringVector& v) { m_apparition = v; }
    void disparition(const StringVector& v) { m_disparition = v; }
    void apparition2(const StringVector& v) { m_apparition2 = v; }
    void disparition2(const StringVector& v) { m_disparition2 = v; }
    void valeurFixe(const StringVector& v) { m_valeurFixe = v; }
    void valeurCtx(const StringVector& v) { m_valeurCtx = v; }
    void kmPremiereApparition(unsigned long v) { m_kmPremiereApparition = v; }
    void kmPremiereDisparition(unsigned long v) { m_kmPremiereDisparition = v; }
    void kmDerniereApparition(unsigned long v) { m_kmDerniereApparition = v; }
    void kmDerniereDisparition(unsigned long v) { m_kmDerniereDisparition = v; }
    void nbApparition(unsigned int v) { m_nbApparition = v; }
    void modeAffichageFullCan(int v) { m_modeAffichageFullCan = v; }
    void valeurDelestage(int v) { m_valeurDelestage = v; }

    // The text and list getters return references into the record: they follow later changes and
    // end with the record. Copy what must outlive it.
    const std::string& titre() const { return m_titre; }
    const std::string& libelleDefaut() const { return m_libelleDefaut; }
    const StringVector& libellesContexte() const { return m_libellesContexte; }
    const StringVector& libellesContexte2() const { return m_libellesContexte2; }
    const StringVector& apparition() const { return m_apparition; }
    const StringVector& disparition() const { return m_disparition; }
    const StringVector& apparition2() const { return m_apparition2; }
    const StringVector& disparition2() const { return m_disparition2; }
    const StringVector& valeurFixe() const { return m_valeurFixe; }
    const StringVector& valeurCtx() const { return m_valeurCtx; }
    // The four mileages can be the 0xFFFFFFFF marker, to be tested before showing or subtracting.
    // Where unsigned long has 64 bits, ~0ul is a different value and does not match it.
    unsigned long kmPremiereApparition() const { return m_kmPremiereApparition; }
    unsigned long kmPremiereDisparition() const { return m_kmPremiereDisparition; }
    unsigned long kmDerniereApparition() const { return m_kmDerniereApparition; }
    unsigned long kmDerniereDisparition() const { return m_kmDerniereDisparition; }
    unsigned int nbApparition() const { return m_nbApparition; }
    int modeAffichageFullCan() const { return m_modeAffichageFullCan; }
    int valeurDelestage() const { return m_valeurDelestage; }

private:
    std::string m_titre;
    std::string m_libelleDefaut;
    StringVector m_libellesContexte;
    // The members ending in 2 are a second set held apart from the first: setting one leaves the
    // other as it was.
    StringVector m_libellesContexte2;
    StringVector m_apparition;
    StringVector m_disparition;
    StringVector m_apparition2;
    StringVector m_disparition2;
    StringVector m_valeurFixe;
    StringVector m_valeurCtx;
    // All bits set, as a mileage not captured: no appearance or disappearance was found.
    unsigned long m_kmPremiereApparition = 0xFFFFFFFFul;
    unsigned long m_kmPremiereDisparition = 0xFFFFFFFFul;
    unsigned long m_kmDerniereApparition = 0xFFFFFFFFul;
    unsigned long m_kmDerniereDisparition = 0xFFFFFFFFul;
    // Unlike the mileages, the count has no marker: 0 may mean no appearance or a count never set.
    unsigned int m_nbApparition = 0;
    // A record whose mode was never set reports 0, not one of the FullCAN displays.
    int m_modeAffichageFullCan = MODE_FULLCAN_AUCUN;
    // -1: no load-shedding level known.
    int m_valeurDelestage = -1;
};
