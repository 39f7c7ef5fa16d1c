/*
 * Holds the bytes of one variable with its type and a declared byte count. Up to kOctetsEnPlace
 * bytes stay inside the object; a longer value lives in a heap array that the object owns. The
 * stored size alone tells which of the two is in use, so liberer has to run while that size still
 * describes the old value, and the new size is written last.
 */
#include <helvo/VaJDD.h>

#include <debugout/DebugStream.h>

#include <algorithm>
#include <cstring>

VaJDD::VaJDD() : m_typeVA(0xFF), m_nbOctetValeur(0), m_tailleValeur(0), m_valeurVA(nullptr) {}

// Starting from the empty state gives cloner a stored size of 0, so its call to liberer has
// nothing to delete.
VaJDD::VaJDD(const VaJDD& autre) : VaJDD() {
    cloner(autre);
}

VaJDD& VaJDD::operator=(const VaJDD& autre) {
    if (this != &autre)
        cloner(autre);
    return *this;
}

VaJDD::~VaJDD() {
    liberer();
}

// The size decides whether there is an array to delete, so it is cleared only after the test. A
// second call finds 0 and deletes nothing.
void VaJDD::liberer() {
    if (m_tailleValeur > kOctetsEnPlace)
        delete[] m_valeurVA;
    m_valeurVA = nullptr;
    m_tailleValeur = 0;
}

void VaJDD::cloner(const VaJDD& autre) {
    if (this == &autre)
        return;
    m_typeVA = autre.m_typeVA;
    m_nbOctetValeur = autre.m_nbOctetValeur;
    if (autre.m_tailleValeur > 0 && autre.m_tailleValeur <= kOctetsEnPlace) {
        // The usual case, without a call per byte count: the whole room is copied.
        liberer();
        std::memcpy(m_octetsEnPlace, autre.m_octetsEnPlace, kOctetsEnPlace);
        m_tailleValeur = autre.m_tailleValeur;
        return;
    }
    // Empty and long values come here: an empty one frees ours and writes the debug line, a long
    // one gets its own array.
    setValeurVA(autre.valeurVA(), autre.m_tailleValeur);
}

unsigned char VaJDD::getTypeVA() const {
    return m_typeVA;
}

void VaJDD::setTypeVA(const unsigned char p_typeVA) {
    m_typeVA = p_typeVA;
}

unsigned int VaJDD::getNbOctetValeur() const {
    return m_nbOctetValeur;
}

void VaJDD::setNbOctetValeur(const unsigned int p_nbOctetValeur) {
    m_nbOctetValeur = p_nbOctetValeur;
}

void VaJDD::setValeurVA(const char* p_valeur, const unsigned int p_tailleValeur) {
    if (p_tailleValeur == 0 || p_valeur == nullptr) {
        liberer();
        // A null source is an empty value too, whatever size came with it.
        DebugStream::acqFlux() << "VaJDD::setValeurVA, p_tailleValeur = 0" << std::endl;
        return;
    }
    // The source may be our own bytes (a VaJDD given its own value back): copy before freeing.
    if (p_tailleValeur <= kOctetsEnPlace) {
        // Zero-filled because cloner copies the whole room, including the bytes past the value's
        // size.
        char octets[kOctetsEnPlace] = {};
        std::copy_n(p_valeur, p_tailleValeur, octets);
        liberer();
        std::memcpy(m_octetsEnPlace, octets, kOctetsEnPlace);
    } else {
        // Allocated before the old value is freed: if new throws, this object keeps its former
        // bytes and size.
        char* nouvelle = new char[p_tailleValeur];
        std::memcpy(nouvelle, p_valeur, p_tailleValeur);
        liberer();
        m_valeurVA = nouvelle;
    }
    m_tailleValeur = p_tailleValeur;
}

void VaJDD::getValeurVA(char* p_valeur) const {
    if (m_tailleValeur == 0) {
        DebugStream::acqFlux() << "VaJDD::getValeurVA, m_valeurVA vide" << std::endl;
        return;
    }
    // The smaller count wins: with 4 bytes declared and 2 stored, 2 are written and the rest of
    // the caller's buffer is left as it was. The buffer must have room for that many.
    if (p_valeur != nullptr)
        std::memcpy(p_valeur, valeurVA(), std::min(m_nbOctetValeur, m_tailleValeur));
}

bool VaJDD::operator==(const VaJDD& autre) const {
    if (m_typeVA != autre.m_typeVA || m_nbOctetValeur != autre.m_nbOctetValeur ||
        m_tailleValeur != autre.m_tailleValeur)
        return false;
    // The size test keeps an empty value away from memcmp; two empty values are equal once type
    // and declared count agree.
    return m_tailleValeur == 0 || std::memcmp(valeurVA(), autre.valeurVA(), m_tailleValeur) == 0;
}
