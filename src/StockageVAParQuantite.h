#pragma once

#include <array>
#include <cstdint>

// The summary of one FullCAN associated variable over the occurrences of a fault: the range of
// the readings of a numeric variable, or the count of every byte value of a coded one.
class StockageVAParQuantite {
public:
    // What getFormatQuantite gives for a type.
    enum FormatQuantite { FORMAT_AUCUN = 0, FORMAT_MIN_MAX = 1, FORMAT_FREQUENCE = 2 };

    StockageVAParQuantite();
    StockageVAParQuantite(unsigned char p_typeVA, int p_format);
    StockageVAParQuantite(const StockageVAParQuantite& autre);
    StockageVAParQuantite& operator=(const StockageVAParQuantite& autre);

    void cloner(const StockageVAParQuantite& autre);

    unsigned char typeVA() const { return m_typeVA; }
    void typeVA(unsigned char p_typeVA) { m_typeVA = p_typeVA; }
    int format() const { return m_format; }
    void format(int p_format) { m_format = p_format; }

    void getMinMax(float& p_min, float& p_max) const;
    // A reading that is not a number is not kept.
    void ajouterValeur(float p_valeur);
    // Whether a reading was kept; the minimum and the maximum mean something only then.
    bool valeurVue() const { return m_valeurVue; }
    void ajouterOccurrence(unsigned char p_octet);
    int frequence(unsigned char p_octet) const { return m_frequences[p_octet]; }
    // The byte value seen most often, the lowest one on a tie; -1 when none was seen.
    int valeurLaPlusFrequente() const;

    bool operator==(const StockageVAParQuantite& autre) const;
    bool operator!=(const StockageVAParQuantite& autre) const { return !(*this == autre); }

private:
    unsigned char m_typeVA;
    int m_format;
    // The largest finite float as minimum and its negative as maximum before any reading.
    float m_min;
    float m_max;
    bool m_valeurVue;
    std::array<std::int32_t, 256> m_frequences;
};
