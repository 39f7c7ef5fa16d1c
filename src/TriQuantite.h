#pragma once

#include <helvo/Evenement.h>
#include <owl/TArrayAsVector.h>

// One line of a list by quantity: a fault, known by the first of its events met in the filter
// result, with the counts gathered for it. A plain value record; the event is not owned.
class TriQuantite {
public:
    TriQuantite();
    TriQuantite(unsigned int p_apparitions, Evenement* p_evenement, int p_disparitions);
    TriQuantite(Evenement* p_evenement, unsigned int p_occurences);
    TriQuantite(const TriQuantite& autre);
    TriQuantite& operator=(const TriQuantite& autre);
    ~TriQuantite();

    void cloner(const TriQuantite& autre);

    unsigned int apparitions() const { return m_apparitions; }
    Evenement* evenement() const { return m_evenement; }
    int disparitions() const { return m_disparitions; }
    unsigned int occurences() const { return m_occurences; }

    void apparitions(unsigned int p_apparitions) { m_apparitions = p_apparitions; }
    void evenement(Evenement* p_evenement) { m_evenement = p_evenement; }
    void disparitions(int p_disparitions) { m_disparitions = p_disparitions; }
    void occurences(unsigned int p_occurences) { m_occurences = p_occurences; }

    // Same fault: both records hold an event and the events share LID, absolute number, fault
    // code and unit code. The counts take no part.
    bool operator==(const TriQuantite& autre) const;
    bool operator!=(const TriQuantite& autre) const { return !(*this == autre); }

private:
    unsigned int m_apparitions;
    Evenement* m_evenement;
    int m_disparitions;
    unsigned int m_occurences;
};

// The lines of a list by quantity, in display order.
using TableauTriQuantite = TArrayAsVector<TriQuantite>;
