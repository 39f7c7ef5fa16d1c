#pragma once

#include <logscreens/FenetreListeJDD.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// A fault-log list window over one row type: it keeps a copy of each row in display order and
// tells the identification of the selected row. A window made from it gives its columns and
// cells; one that must see the rows as they come (to measure them) overrides nouvelleLigne and
// reservation.
//
// Ligne gives numLID(), numAbsolu(), codeDefaut() and codeUCE(). Each instantiation is made once,
// in the source file of its window (the extern declaration beside the window's class).
template <class Ligne> class FenetreListeLignes : public FenetreListeJDD {
public:
    // One row per call, in display order; the window keeps a copy.
    void ajouteDefaut(const Ligne& ligne);
    void ajouteDefaut(Ligne&& ligne);
    // Room for this many rows in all, before they are added one by one.
    void reserverLignes(std::size_t n);
    int nombreLignes() const override;
    // Row i, null outside the rows.
    const Ligne* ligne(int i) const;

    // The selected row's identification (0 or empty without rows).
    int numLID() const;
    int numAbsolu() const;
    std::string codeDefaut() const;
    std::string codeUCE() const;

protected:
    explicit FenetreListeLignes(TWindow* parent);

    // Each row before the window keeps it.
    virtual void nouvelleLigne(const Ligne& ligne);
    // The room asked for, in rows in all.
    virtual void reservation(std::size_t n);
    // Row i of the rows there are.
    const Ligne& ligneExistante(int i) const { return m_lignes[static_cast<std::size_t>(i)]; }

private:
    std::vector<Ligne> m_lignes;
};

template <class Ligne>
FenetreListeLignes<Ligne>::FenetreListeLignes(TWindow* parent) : FenetreListeJDD(parent) {}

template <class Ligne> void FenetreListeLignes<Ligne>::ajouteDefaut(const Ligne& ligne) {
    nouvelleLigne(ligne);
    m_lignes.push_back(ligne);
    lignesAjoutees();
}

template <class Ligne> void FenetreListeLignes<Ligne>::ajouteDefaut(Ligne&& ligne) {
    nouvelleLigne(ligne);
    m_lignes.push_back(std::move(ligne));
    lignesAjoutees();
}

template <class Ligne> void FenetreListeLignes<Ligne>::reserverLignes(std::size_t n) {
    m_lignes.reserve(n);
    reservation(n);
}

template <class Ligne> int FenetreListeLignes<Ligne>::nombreLignes() const {
    return static_cast<int>(m_lignes.size());
}

template <class Ligne> const Ligne* FenetreListeLignes<Ligne>::ligne(int i) const {
    if (i < 0 || i >= nombreLignes())
        return nullptr;
    return &m_lignes[static_cast<std::size_t>(i)];
}

template <class Ligne> int FenetreListeLignes<Ligne>::numLID() const {
    const Ligne* l = ligne(selection());
    return l ? l->numLID() : 0;
}

template <class Ligne> int FenetreListeLignes<Ligne>::numAbsolu() const {
    const Ligne* l = ligne(selection());
    return l ? l->numAbsolu() : 0;
}

template <class Ligne> std::string FenetreListeLignes<Ligne>::codeDefaut() const {
    const Ligne* l = ligne(selection());
    return l ? l->codeDefaut() : std::string();
}

template <class Ligne> std::string FenetreListeLignes<Ligne>::codeUCE() const {
    const Ligne* l = ligne(selection());
    return l ? l->codeUCE() : std::string();
}

template <class Ligne> void FenetreListeLignes<Ligne>::nouvelleLigne(const Ligne&) {}

template <class Ligne> void FenetreListeLignes<Ligne>::reservation(std::size_t) {}
