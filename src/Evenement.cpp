/*
 * Holds one event of the fault log with its codes, labels, mileage and up to two contexts of its
 * own, one for the appearance and one for the disappearance. At most one context sits in the room
 * inside the object, m_place, and any other is on the heap, so copieContexte picks the place and
 * libererContexte undoes that choice. Replacing a context copies the new one first and releases
 * the old one after. Labels are shared constant strings, so copying an event copies only their
 * pointers. codeFullCan derives the code texts from the raw numbers, and compare works on those
 * texts.
 */
#include <helvo/Evenement.h>

#include "ReserveObjets.h"

#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>

#include <new>
#include <utility>

namespace {
// Marks a mileage that is not available; kmDefautStr tests it before it prints a number.
constexpr unsigned long kKmIndisponible = 0xFFFFFFFFUL;

// Writes into texte the upper-case hexadecimal digits of the value, zero-padded to the width
// given, as "%0*X" prints them, after the prefix character when there is one.
void hexa(std::string& texte, unsigned int valeur, std::size_t largeur, char prefixe = 0) {
    static const char chiffres[] = "0123456789ABCDEF";
    // One character for the prefix and two digits per byte of the value; the text is built from
    // the end backwards and has no terminating zero.
    char tampon[1 + 2 * sizeof(unsigned int)];
    char* fin = tampon + sizeof tampon;
    char* debut = fin;
    // The loop runs at least once, so that the value 0 still gives the digit 0.
    do {
        *--debut = chiffres[valeur & 0xFu];
        valeur >>= 4;
    } while (valeur != 0);
    // Stops one character short of the start to keep room for the prefix, so a width beyond the
    // size of the value is cut. The width is a minimum: 0x1A on 4 gives 001A, while 0x1234 on 3
    // stays 1234.
    while (static_cast<std::size_t>(fin - debut) < largeur && debut > tampon + 1)
        *--debut = '0';
    if (prefixe)
        *--debut = prefixe;
    texte.assign(debut, static_cast<std::size_t>(fin - debut));
}

// The letter of a FullCAN code shown with a letter, from its two top bits.
char lettreCode(unsigned short code) {
    static const char lettres[] = {'P', 'C', 'B', 'U'};
    // The shift keeps bits 14 and 15 as an index from 0 to 3: 0x4123 gives 1, hence C, and 0xC123
    // gives 3, hence U.
    return lettres[(code >> 14) & 0x03];
}
} // namespace

// Returns a copy that the caller must store in m_apparition or m_disparition, since those two
// pointers are the only record of whether m_place is taken. A second call before the first copy is
// stored would build over it.
ValeursContexte* Evenement::copieContexte(const ValeursContexte* contexte) {
    if (!contexte)
        return nullptr;
    if (m_apparition == enPlace() || m_disparition == enPlace())
        return new ValeursContexte(*contexte);
    return ::new (m_place) ValeursContexte(*contexte);
}

// A context built in m_place was never allocated, so only its destructor may run; any other one,
// null included, goes to delete.
void Evenement::libererContexte(ValeursContexte* contexte) {
    if (contexte == enPlace())
        contexte->~ValeursContexte();
    else
        delete contexte;
}

Evenement::Evenement()
    : m_numLID(0), m_numAbsolu(0), m_typeEvenement(EVENEMENT_INDEFINI),
      m_typeCalculateur(CALCULATEUR_INDEFINI), m_typeDefaut(3), m_codeBrut(0xFFFF), m_groupe(0),
      m_octetUCE(0xFF), m_kmDefaut(0), m_apparition(nullptr), m_disparition(nullptr) {}

// The default constructor runs first because cloner reads and releases the current context
// pointers, which must already be null.
Evenement::Evenement(const Evenement& autre) : Evenement() {
    cloner(autre);
}

Evenement& Evenement::operator=(const Evenement& autre) {
    cloner(autre);
    return *this;
}

Evenement::~Evenement() {
    libererContexte(m_apparition);
    libererContexte(m_disparition);
}

// Gives this event its own contexts, so that either event can be changed or destroyed without
// touching the other.
void Evenement::cloner(const Evenement& autre) {
    if (this == &autre)
        return;
    m_numLID = autre.m_numLID;
    m_numAbsolu = autre.m_numAbsolu;
    m_groupe = autre.m_groupe;
    m_libelleDefaut = autre.m_libelleDefaut;
    m_libelleUCE = autre.m_libelleUCE;
    m_codeDefaut = autre.m_codeDefaut;
    m_codeUCE = autre.m_codeUCE;
    m_codeBrut = autre.m_codeBrut;
    m_codeDefautFormate = autre.m_codeDefautFormate;
    m_octetUCE = autre.m_octetUCE;
    m_typeEvenement = autre.m_typeEvenement;
    m_typeCalculateur = autre.m_typeCalculateur;
    m_typeDefaut = autre.m_typeDefaut;
    m_kmDefaut = autre.m_kmDefaut;
    // Both copies are made while the old contexts still stand. If one of those occupies m_place,
    // the two new ones go to the heap and the room becomes free; on an event without contexts, the
    // first copy takes the room and the second the heap.
    ValeursContexte* apparition = copieContexte(autre.m_apparition);
    // The copy above may have taken the room, which our pointers do not show yet.
    ValeursContexte* disparition = nullptr;
    if (autre.m_disparition)
        disparition = apparition == enPlace() ? new ValeursContexte(*autre.m_disparition)
                                              : copieContexte(autre.m_disparition);
    libererContexte(m_apparition);
    libererContexte(m_disparition);
    m_apparition = apparition;
    m_disparition = disparition;
}

int Evenement::numLID() const {
    return m_numLID;
}
int Evenement::numAbsolu() const {
    return m_numAbsolu;
}
char Evenement::groupe() const {
    return m_groupe;
}
std::string Evenement::libelleDefaut() const {
    return vueLibelleDefaut();
}
std::string Evenement::libelleUCE() const {
    return vueLibelleUCE();
}
std::string Evenement::codeDefaut() const {
    return m_codeDefaut;
}
std::string Evenement::codeUCE() const {
    return m_codeUCE;
}
std::string Evenement::codeDefautFormate() const {
    return m_codeDefautFormate;
}
const ValeursContexte* Evenement::apparition() const {
    return m_apparition;
}
const ValeursContexte* Evenement::disparition() const {
    return m_disparition;
}
Evenement::TypeEvenement Evenement::typeEvenement() const {
    return m_typeEvenement;
}
Evenement::TypeCalculateur Evenement::typeCalculateur() const {
    return m_typeCalculateur;
}
int Evenement::typeDefaut() const {
    return m_typeDefaut;
}
unsigned long Evenement::kmDefaut() const {
    return m_kmDefaut;
}

void Evenement::numLID(const int p_numLID) {
    m_numLID = p_numLID;
}
void Evenement::numAbsolu(const int p_numAbsolu) {
    m_numAbsolu = p_numAbsolu;
}
void Evenement::groupe(const char p_groupe) {
    m_groupe = p_groupe;
}
// The text setters move in the copy that their by-value parameter already is.
const std::string& Evenement::texteVide() {
    // Built at the first call and kept until the program ends, so the reference returned does not
    // depend on an event.
    static const std::string vide;
    return vide;
}

// An empty text is stored as a null pointer, as in the setters that take a string, so that no
// label has a single form.
void Evenement::libelleDefautPartage(TextePartage p_libelle) {
    m_libelleDefaut = p_libelle && !p_libelle->empty() ? std::move(p_libelle) : nullptr;
}
void Evenement::libelleUCEPartage(TextePartage p_libelle) {
    m_libelleUCE = p_libelle && !p_libelle->empty() ? std::move(p_libelle) : nullptr;
}

void Evenement::libelleDefaut(std::string p_libelle) {
    m_libelleDefaut =
        p_libelle.empty() ? nullptr : std::make_shared<const std::string>(std::move(p_libelle));
}
void Evenement::libelleUCE(std::string p_libelle) {
    m_libelleUCE =
        p_libelle.empty() ? nullptr : std::make_shared<const std::string>(std::move(p_libelle));
}
void Evenement::codeDefaut(std::string p_code) {
    m_codeDefaut = std::move(p_code);
}
void Evenement::codeUCE(std::string p_code) {
    m_codeUCE = std::move(p_code);
}
void Evenement::kmDefaut(unsigned long p_km) {
    m_kmDefaut = p_km;
}
void Evenement::typeEvenement(TypeEvenement p_type) {
    m_typeEvenement = p_type;
}

// Null removes the context and leaves the event type as it was. When both contexts are set, the
// type follows the setter called last with a context.
void Evenement::apparition(const ValeursContexte* contexte) {
    // Copied before the old one goes: the caller may hand back our own context.
    ValeursContexte* nouveau = copieContexte(contexte);
    libererContexte(m_apparition);
    m_apparition = nouveau;
    if (nouveau)
        m_typeEvenement = APPARITION;
}

void Evenement::disparition(const ValeursContexte* contexte) {
    ValeursContexte* nouveau = copieContexte(contexte);
    libererContexte(m_disparition);
    m_disparition = nouveau;
    if (nouveau)
        m_typeEvenement = DISPARITION;
}

// Sets the raw code, the unit byte and the texts made from them together, so they stay in step.
void Evenement::codeFullCan(unsigned short p_code, unsigned char p_octetUCE,
                            const TypeCalculateur p_type) {
    m_octetUCE = p_octetUCE;
    m_codeBrut = p_code;
    m_typeCalculateur = p_type;
    hexa(m_codeDefaut, p_code, 4);
    if (p_type == CALCULATEUR_CODE_LETTRE) {
        // The mask clears bits 5 and 6 of the unit byte: 0xE5 becomes 85.
        hexa(m_codeUCE, p_octetUCE & 0x9Fu, 2);
        // The two top bits turn into the letter and the other fourteen into at least three digits:
        // 0xC123 is shown as U123.
        hexa(m_codeDefautFormate, p_code & 0x3FFFu, 3, lettreCode(p_code));
    } else {
        // Only bit 6 is cleared here, so 0xE5 becomes A5.
        hexa(m_codeUCE, p_octetUCE & 0xBFu, 2);
        // The top bit of the code decides the fault type, and the shown code keeps the low twelve
        // bits: 0x8123 gives type 1 and 0123.
        m_typeDefaut = (p_code & 0x8000u) ? 1 : 2;
        hexa(m_codeDefautFormate, p_code & 0x0FFFu, 4);
    }
}

std::string Evenement::kmDefautStr() const {
    const std::string invalide = textePhrase(phrases::INDISPONIBLE);
    const std::string unite = textePhrase(phrases::UNITE_KM_CTX);
    // A mileage of 0 is a real value and is printed with its unit.
    if (m_kmDefaut == kKmIndisponible)
        return invalide;
    return std::to_string(m_kmDefaut) + " " + unite;
}

// Tells whether two events concern the same fault on the same unit; the texts already have the
// masked unit bits removed, so bytes that differ only there match.
bool Evenement::compare(const Evenement& autre) const {
    return autre.m_codeDefaut == m_codeDefaut && autre.m_codeUCE == m_codeUCE;
}

// As each event owns its contexts, a copy of an event that has one is not equal to its original;
// use compare to match faults.
bool Evenement::operator==(const Evenement& autre) const {
    // Contexts compare by address; the shown code follows from the raw one and takes no part.
    return m_numLID == autre.m_numLID && m_numAbsolu == autre.m_numAbsolu &&
           m_groupe == autre.m_groupe && vueLibelleDefaut() == autre.vueLibelleDefaut() &&
           m_codeDefaut == autre.m_codeDefaut && m_codeUCE == autre.m_codeUCE &&
           m_apparition == autre.m_apparition && m_disparition == autre.m_disparition &&
           vueLibelleUCE() == autre.vueLibelleUCE() && m_codeBrut == autre.m_codeBrut &&
           m_octetUCE == autre.m_octetUCE && m_typeEvenement == autre.m_typeEvenement &&
           m_typeCalculateur == autre.m_typeCalculateur && m_typeDefaut == autre.m_typeDefaut &&
           m_kmDefaut == autre.m_kmDefaut;
}

// Storage comes from the reserve of this class, and the matching delete below must give it back
// there with the same size.
void* Evenement::operator new(std::size_t taille) {
    return prendrePour<Evenement>(taille);
}

void Evenement::operator delete(void* objet, std::size_t taille) noexcept {
    rendrePour<Evenement>(objet, taille);
}
