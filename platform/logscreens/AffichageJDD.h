#pragma once

#include <memory>
#include <string>
#include <utility>

// One row of a fault-log list: the window keeps a copy of each row it is given.
//
// A list holds tens of thousands of rows for a few thousand faults, and the rows of one fault
// repeat its identification, texts, counts and types. Those are kept in one block that the
// copies of a row share until one of them changes it; a row holds its own copy only of what
// differs from one event of a fault to the next (the mileages, the event type, which contexts
// the event has). A setter given the value already there changes nothing, so a row copied from
// another of the same fault and filled again still shares its block.
class AffichageJDD {
public:
    void numLID(int v) { changer(&Fiche::numLID, v); }
    void numAbsolu(int v) { changer(&Fiche::numAbsolu, v); }
    void codeDefaut(const std::string& v) { changer(&Fiche::codeDefaut, v); }
    void codeDefaut(std::string&& v) { changer(&Fiche::codeDefaut, std::move(v)); }
    void codeUCE(const std::string& v) { changer(&Fiche::codeUCE, v); }
    void codeUCE(std::string&& v) { changer(&Fiche::codeUCE, std::move(v)); }
    void libelleDefaut(const std::string& v) { changer(&Fiche::libelleDefaut, v); }
    void libelleDefaut(std::string&& v) { changer(&Fiche::libelleDefaut, std::move(v)); }
    void libelleUCE(const std::string& v) { changer(&Fiche::libelleUCE, v); }
    void libelleUCE(std::string&& v) { changer(&Fiche::libelleUCE, std::move(v)); }
    void kmApparition(unsigned long v) { m_kmApparition = v; }
    void kmDisparition(unsigned long v) { m_kmDisparition = v; }
    void nbApparitions(unsigned int v) { changer(&Fiche::nbApparitions, v); }
    void estApparu(bool v) { m_estApparu = v; }
    void aDisparu(bool v) { m_aDisparu = v; }
    void defautPermanent(bool v) { m_defautPermanent = v; }

    int numLID() const { return fiche().numLID; }
    int numAbsolu() const { return fiche().numAbsolu; }
    const std::string& codeDefaut() const { return fiche().codeDefaut; }
    const std::string& codeUCE() const { return fiche().codeUCE; }
    const std::string& libelleDefaut() const { return fiche().libelleDefaut; }
    const std::string& libelleUCE() const { return fiche().libelleUCE; }
    unsigned long kmApparition() const { return m_kmApparition; }
    unsigned long kmDisparition() const { return m_kmDisparition; }
    unsigned int nbApparitions() const { return fiche().nbApparitions; }
    bool estApparu() const { return m_estApparu; }
    bool aDisparu() const { return m_aDisparu; }
    bool defautPermanent() const { return m_defautPermanent; }
    // The block of fields this row shares with the other rows of its fault (null: none yet).
    // Rows with the same block show the same fault, code, unit and label.
    const void* blocPartage() const { return m_fiche.get(); }

protected:
    // The fields of a row that the rows of one fault have in common; the FullCAN row's are here
    // too, so that a row of either kind holds one shared block.
    struct Fiche {
        int numLID = 0;
        int numAbsolu = 0;
        unsigned int nbApparitions = 0;
        std::string codeDefaut;
        std::string codeUCE;
        std::string libelleDefaut;
        std::string libelleUCE;
        std::string codeFormate;
        unsigned int nbrDefaut = 0;
        int typeCalculateur = 0;
        int typeDefaut = 0;
    };

    const Fiche& fiche() const { return m_fiche ? *m_fiche : ficheVide(); }

    // Copy on write: the block is copied first when another row shares it. The rows live on the
    // user-interface thread only, so the count of the block's owners is exact.
    template <class T, class V> void changer(T Fiche::*champ, V&& v) {
        if (fiche().*champ == v)
            return;
        if (!m_fiche)
            m_fiche = std::make_shared<Fiche>();
        else if (m_fiche.use_count() > 1)
            m_fiche = std::make_shared<Fiche>(*m_fiche);
        (*m_fiche).*champ = std::forward<V>(v);
    }

private:
    static const Fiche& ficheVide() {
        static const Fiche vide;
        return vide;
    }

    std::shared_ptr<Fiche> m_fiche; // none: every field of the block at its default
    unsigned long m_kmApparition = 0;
    unsigned long m_kmDisparition = 0;
    bool m_estApparu = false;
    bool m_aDisparu = false;
    bool m_defautPermanent = false;
};
