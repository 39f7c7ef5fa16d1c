#pragma once

#include <helvo/Export.h>

// One associated variable of a FullCAN context: its type code and its raw value bytes.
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
    void setNbOctetValeur(const unsigned int p_nbOctetValeur);
    // Replaces the bytes by a copy of p_tailleValeur bytes of p_valeur; leaves the count alone.
    void setValeurVA(const char* p_valeur, const unsigned int p_tailleValeur);
    // Copies the stored bytes into p_valeur, which holds at least getNbOctetValeur() bytes.
    void getValeurVA(char* p_valeur) const;
    // The stored bytes, or null (no copy).
    const char* valeurVA() const { return m_valeurVA; }

    bool operator==(const VaJDD& autre) const;
    bool operator!=(const VaJDD& autre) const { return !(*this == autre); }

private:
    unsigned char m_typeVA;
    unsigned int m_nbOctetValeur;
    char* m_valeurVA;
};
