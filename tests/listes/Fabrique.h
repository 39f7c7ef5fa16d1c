/*
 * Creates events from plain values and keeps them for the length of a test. Both builders fill an
 * Evenement, attach its contexts and hand it to garder, which stores the owner in one container
 * and a plain pointer in the array given to the lists. Events therefore stay in the order they
 * were added, and a Fabrique must outlive whatever uses its array or the returned pointers.
 */
#pragma once

#include <helvo/Evenement.h>
#include <helvo/ValeursContexte.h>

#include <memory>
#include <string>
#include <vector>

// Builds small fault logs for the list tests: the events are owned here, the array refers to
// them as a filter result does.
struct Defaut {
    int numLID = 0;
    int numAbsolu = 0;
    std::string codeDefaut;
    std::string codeUCE;
    std::string libelle;
};

// The values are bits: APPARU_DISPARU is 1 | 2 = 3, so both tests in ajouter succeed and the event
// gets two contexts.
enum Contextes { AUCUN = 0, APPARU = 1, DISPARU = 2, APPARU_DISPARU = 3 };

class Fabrique {
public:
    // A mileage counts only if its context is requested: with DISPARU alone, kmApparition is
    // ignored.
    Evenement* ajouter(const Defaut& d, int contextes, unsigned long kmApparition = 1000,
                       unsigned long kmDisparition = 2000) {
        auto e = std::make_unique<Evenement>();
        e->numLID(d.numLID);
        e->numAbsolu(d.numAbsolu);
        e->codeDefaut(d.codeDefaut);
        e->codeUCE(d.codeUCE);
        e->libelleDefaut(d.libelle);
        if (contextes & APPARU) {
            ValeursContexte v;
            v.km(kmApparition);
            e->apparition(&v);
        }
        if (contextes & DISPARU) {
            ValeursContexte v;
            v.km(kmDisparition);
            e->disparition(&v);
        }
        return garder(std::move(e));
    }

    // A FullCAN event: raw code and unit byte as read, one context (appearance or
    // disappearance).
    Evenement* ajouterFullCan(unsigned short code, unsigned char octetUCE,
                              Evenement::TypeCalculateur type, bool apparition,
                              unsigned long km = 5000, const std::string& libelle = "",
                              const std::string& libelleUCE = "") {
        auto e = std::make_unique<Evenement>();
        e->codeFullCan(code, octetUCE, type);
        // The same mileage goes to the event itself and to its single context, so the two agree.
        e->kmDefaut(km);
        e->libelleDefaut(libelle);
        e->libelleUCE(libelleUCE);
        ValeursContexte v;
        v.km(km);
        if (apparition)
            e->apparition(&v);
        else
            e->disparition(&v);
        return garder(std::move(e));
    }

    Evenement* garder(std::unique_ptr<Evenement> e) {
        // The pointer must be taken before the move, which leaves e empty. The event stays at its
        // heap address when the vector grows, so the pointers already handed out remain valid.
        Evenement* p = e.get();
        m_evenements.push_back(std::move(e));
        m_tableau.Add(p);
        return p;
    }

    TableauEvenements& tableau() { return m_tableau; }
    std::size_t taille() const { return m_evenements.size(); }

private:
    // Declared before the array, so it is destroyed after it and the array's pointers do not
    // outlive their events.
    std::vector<std::unique_ptr<Evenement>> m_evenements;
    TableauEvenements m_tableau;
};
