#pragma once

#include <string>

// One row of the list of changes since the previous read: the texts of a fault as the list shows
// them, and its counts in the two reads.
struct AffichageComparaison {
    std::string classe;  // the class of the change, as the dictionary names it
    std::string code;    // the fault's code as the comparison shows it
    std::string libelle; // the fault's label
    unsigned int nbPrecedent = 0;
    unsigned int nbCourant = 0;
    unsigned int nbDepuis = 0; // events of the current read since the previous one
};
