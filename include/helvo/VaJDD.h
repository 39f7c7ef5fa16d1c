#pragma once

#include <helvo/Export.h>

// One associated variable of a FullCAN context: its type code and its raw value bytes, exactly
// as stored in the fault-log file. The meaning of each type belongs to
// GestionnaireContexteJDDFullCan.
class HELVO_EXPORT VaJDD {
public:
    VaJDD();
    VaJDD(const VaJDD& autre);
    VaJDD& operator=(const VaJDD& autre);
    ~VaJDD();

    void cloner(const VaJDD& autre);

    unsigned char getTypeVA() const;
    void setTypeVA(const unsigned char p_typeVA);
    unsigned int getNbOctetValeur() const;
    // Sets the byte count without touching the stored bytes.
    void setNbOctetValeur(const unsigned int p_nbOctetValeur);
    // Replaces the bytes by a copy of p_tailleValeur bytes of p_valeur; leaves the count alone.
    void setValeurVA(const char* p_valeur, const unsigned int p_tailleValeur);
    // Copies the stored bytes into p_valeur, which holds at least getNbOctetValeur() bytes.
    void getValeurVA(char* p_valeur) const;
    // The stored bytes, or null (no copy). Valid until the variable changes, moves or goes.
    const char* valeurVA() const {
        if (m_tailleValeur == 0)
            return nullptr;
        return m_tailleValeur <= kOctetsEnPlace ? m_octetsEnPlace : m_valeurVA;
    }

    bool operator==(const VaJDD& autre) const;
    bool operator!=(const VaJDD& autre) const { return !(*this == autre); }

private:
    // Every value a fault log can hold fits here: such values need no block of their own.
    static constexpr unsigned int kOctetsEnPlace = 8;

    void liberer();

    unsigned char m_typeVA;
    unsigned int m_nbOctetValeur;
    // How many bytes the variable holds. The count above is set apart from the bytes, so reads
    // are bounded by this one.
    unsigned int m_tailleValeur;
    // Up to kOctetsEnPlace bytes are held in place, longer values in a block of their own.
    union {
        char* m_valeurVA;
        char m_octetsEnPlace[kOctetsEnPlace];
    };
};
