#pragma once

#include <helvo/Export.h>
#include <helvo/ValeursContexte.h>
#include <owl/TArrayAsVector.h>

#include <cstddef>
#include <memory>
#include <string>

// One event of the fault log: the appearance or disappearance of a fault, with its contexts.
class HELVO_EXPORT Evenement {
public:
    enum TypeEvenement { APPARITION = 1, DISPARITION = 2, EVENEMENT_INDEFINI = 3 };
    // Any byte of the file may reach it (unlisted ones are shown as hexadecimal codes), hence
    // the fixed underlying type.
    enum TypeCalculateur : int {
        CALCULATEUR_CODE_HEXA = 1,
        CALCULATEUR_CODE_LETTRE = 2,
        CALCULATEUR_INDEFINI = 3
    };

    Evenement();
    Evenement(const Evenement& autre);
    Evenement& operator=(const Evenement& autre);
    ~Evenement();

    void cloner(const Evenement& autre);

    // Objects made with new share large blocks of memory: a log makes tens of thousands.
    static void* operator new(std::size_t taille);
    static void operator delete(void* objet, std::size_t taille) noexcept;

    int numLID() const;
    int numAbsolu() const;
    char groupe() const;
    std::string libelleDefaut() const;
    std::string libelleUCE() const;
    std::string codeDefaut() const;
    std::string codeUCE() const;
    std::string codeDefautFormate() const;
    // The same texts without a copy, for readers that walk the whole log.
    const std::string& vueLibelleDefaut() const {
        return m_libelleDefaut ? *m_libelleDefaut : texteVide();
    }
    const std::string& vueLibelleUCE() const { return m_libelleUCE ? *m_libelleUCE : texteVide(); }
    const std::string& vueCodeDefaut() const { return m_codeDefaut; }
    const std::string& vueCodeUCE() const { return m_codeUCE; }
    const std::string& vueCodeDefautFormate() const { return m_codeDefautFormate; }
    const ValeursContexte* apparition() const;
    const ValeursContexte* disparition() const;
    TypeEvenement typeEvenement() const;
    TypeCalculateur typeCalculateur() const;
    int typeDefaut() const;
    unsigned long kmDefaut() const;

    void numLID(const int p_numLID);
    void numAbsolu(const int p_numAbsolu);
    void groupe(const char p_groupe);
    void libelleDefaut(const std::string p_libelle);
    void libelleUCE(const std::string p_libelle);
    void codeDefaut(const std::string p_code);
    void codeUCE(const std::string p_code);
    void kmDefaut(unsigned long p_km);
    void typeEvenement(TypeEvenement p_type);
    // Stores a copy of the context (or none) in place of the current one.
    void apparition(const ValeursContexte* contexte);
    void disparition(const ValeursContexte* contexte);

    // The labels as texts that events of the same fault share (a copy of an event shares them
    // too: they never change, a setter gives the event a text of its own). Null for "".
    using TextePartage = std::shared_ptr<const std::string>;
    const TextePartage& libelleDefautPartage() const { return m_libelleDefaut; }
    const TextePartage& libelleUCEPartage() const { return m_libelleUCE; }
    void libelleDefautPartage(TextePartage p_libelle);
    void libelleUCEPartage(TextePartage p_libelle);

    // Fills the FullCAN code fields from the raw code, the raw unit byte and the unit type.
    void codeFullCan(unsigned short p_code, unsigned char p_octetUCE, const TypeCalculateur p_type);
    // The mileage text of a FullCAN event.
    std::string kmDefautStr() const;

    bool compare(const Evenement& autre) const;
    bool operator==(const Evenement& autre) const;
    bool operator!=(const Evenement& autre) const { return !(*this == autre); }

private:
    // Stores a copy of the context (null for none): in the room inside the event when it is
    // free, in a block of its own otherwise.
    ValeursContexte* copieContexte(const ValeursContexte* contexte);
    void libererContexte(ValeursContexte* contexte);
    ValeursContexte* enPlace() { return reinterpret_cast<ValeursContexte*>(m_place); }
    static const std::string& texteVide();

    // Small fields first, so that the event wastes no room between them.
    int m_numLID;
    int m_numAbsolu;
    TypeEvenement m_typeEvenement;
    TypeCalculateur m_typeCalculateur;
    int m_typeDefaut;
    unsigned short m_codeBrut;
    char m_groupe;
    unsigned char m_octetUCE;
    unsigned long m_kmDefaut;
    TextePartage m_libelleDefaut;
    TextePartage m_libelleUCE;
    std::string m_codeDefaut;
    std::string m_codeUCE;
    std::string m_codeDefautFormate;
    ValeursContexte* m_apparition;
    ValeursContexte* m_disparition;
    // Room for one context: most events hold one (every FullCAN event, and a classic fault that
    // has not disappeared), which then needs no block of its own.
    alignas(ValeursContexte) unsigned char m_place[sizeof(ValeursContexte)];
};

// Ordered array of events; the journal's event list owns them, filter results only refer to them.
using TableauEvenements = TArrayAsVector<Evenement*>;
