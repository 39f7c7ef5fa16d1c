// Data of the fault-log automaton: the journal, the filters and what the states hand on.
#include <helvo/DonneesAutomateJdd.h>

#include "FiltreContexte.h"
#include "FiltreKm.h"

#include <debugout/DebugStream.h>
#include <logscreens/AffichageContexte.h>

#include <ostream>
#include <utility>

namespace {
const char* const kSource = "src\\aDataJdd";
}

// Copies the names it is given and starts with no mode, no parent window and no context. The
// FullCAN flag also settles which filters exist, and no method here changes that flag later.
DonneesAutomateJdd::DonneesAutomateJdd(const std::string& nomTable, const std::string& zoneCtx1,
                                       const std::string& zoneCtx2, const std::string& zoneCtx3,
                                       const std::string& zoneCtx4, bool fullCAN,
                                       const std::string& nomVehicule, const std::string& assoc)
    : m_fenetreMere(nullptr), m_journal(nomTable), m_zoneCtx1(zoneCtx1), m_zoneCtx2(zoneCtx2),
      m_zoneCtx3(zoneCtx3), m_zoneCtx4(zoneCtx4), m_nomVehicule(nomVehicule), m_assoc(assoc),
      m_mode(MODE_AUCUN), m_filtres(2), m_numDefaut(0), m_indexItemChoixFiltre(0), m_numLID(0),
      m_numAbsolu(0), m_contexte(nullptr), m_fullCAN(fullCAN) {
    // The index is the filter's identity: 0 is the mileage filter in both cases, 1 the context
    // filter for a classic log only. With FullCAN, getFiltre(1) therefore gives null, and a caller
    // has to test for it.
    m_filtres.AddAt(new FiltreKm, 0);
    if (!m_fullCAN)
        m_filtres.AddAt(new FiltreContexte, 1);
}

// The filters and the context belong to this object and are deleted here; the parent window does
// not and is left alone. The journal is a member, so it is still alive while this body runs and
// goes afterwards.
DonneesAutomateJdd::~DonneesAutomateJdd() {
    for (FiltreJdd* filtre : m_filtres)
        delete filtre;
    // Drops the pointers, which no longer lead to live filters.
    m_filtres.Flush();
    delete m_contexte;
    m_contexte = nullptr;
}

// The journal is part of this object: the pointer is good only as long as the object lives, and
// the caller must not delete it.
JddObj* DonneesAutomateJdd::journalDftCom() {
    return &m_journal;
}

const JddObj* DonneesAutomateJdd::journalDftCom() const {
    return &m_journal;
}

// The filter stays owned here. As the index is unsigned, a negative number passed by a caller
// becomes a very large one and ends in the null result too.
FiltreJdd* DonneesAutomateJdd::getFiltre(unsigned int i) const {
    if (i < m_filtres.GetItemsInContainer())
        return m_filtres[i];
    DebugStream::acqFlux(kSource) << "DonneesAutomateJdd::getFiltre " << i << std::endl;
    return nullptr;
}

// Hands on the journal's own list by reference, so the events are not copied for each caller.
const TableauEvenements& DonneesAutomateJdd::resultatFiltre() const {
    return m_journal.resultatFiltre();
}

const TableauEvenements& DonneesAutomateJdd::listeEvenement() const {
    return m_journal.listeEvenement();
}

unsigned long DonneesAutomateJdd::kmTotal() const {
    return m_journal.kmTotal();
}

unsigned char DonneesAutomateJdd::jddPlein() const {
    return m_journal.jddPlein();
}

// The key chooses the overload: two integers look a fault up by LID and absolute number, two
// strings by fault code and unit code.
unsigned int DonneesAutomateJdd::nbApparition(const int numLID, const int numAbsolu) const {
    return m_journal.nbApparition(numLID, numAbsolu);
}

unsigned int DonneesAutomateJdd::nbApparition(const std::string& codeDefaut,
                                              const std::string& codeUCE) const {
    return m_journal.nbApparition(codeDefaut, codeUCE);
}

unsigned int DonneesAutomateJdd::nbOccurence(const std::string& codeDefaut,
                                             const std::string& codeUCE) const {
    return m_journal.nbOccurence(codeDefaut, codeUCE);
}

// The text getters return copies, so a string already obtained does not change when the setter of
// the same name is called later.
std::string DonneesAutomateJdd::zoneCtx1() const {
    return m_zoneCtx1;
}
std::string DonneesAutomateJdd::zoneCtx2() const {
    return m_zoneCtx2;
}
std::string DonneesAutomateJdd::zoneCtx3() const {
    return m_zoneCtx3;
}
std::string DonneesAutomateJdd::zoneCtx4() const {
    return m_zoneCtx4;
}
std::string DonneesAutomateJdd::nomVehicule() const {
    return m_nomVehicule;
}
std::string DonneesAutomateJdd::assoc() const {
    return m_assoc;
}
std::string DonneesAutomateJdd::phraseNotification() const {
    return m_phraseNotification;
}
std::string DonneesAutomateJdd::codeDefaut() const {
    return m_codeDefaut;
}
std::string DonneesAutomateJdd::codeUCE() const {
    return m_codeUCE;
}

void DonneesAutomateJdd::zoneCtx1(const std::string& p_zone) {
    m_zoneCtx1 = p_zone;
}
void DonneesAutomateJdd::zoneCtx2(const std::string& p_zone) {
    m_zoneCtx2 = p_zone;
}
void DonneesAutomateJdd::zoneCtx3(const std::string& p_zone) {
    m_zoneCtx3 = p_zone;
}
void DonneesAutomateJdd::zoneCtx4(const std::string& p_zone) {
    m_zoneCtx4 = p_zone;
}
void DonneesAutomateJdd::nomVehicule(const std::string& p_nomVehicule) {
    m_nomVehicule = p_nomVehicule;
}
void DonneesAutomateJdd::assoc(const std::string& p_assoc) {
    m_assoc = p_assoc;
}
void DonneesAutomateJdd::phraseNotification(const std::string& p_phrase) {
    m_phraseNotification = p_phrase;
}
// Taken by value and then moved: a temporary gives up its buffer without a copy, and a caller's
// named string stays intact.
void DonneesAutomateJdd::codeDefaut(std::string p_codeDefaut) {
    m_codeDefaut = std::move(p_codeDefaut);
}
void DonneesAutomateJdd::codeUCE(std::string p_codeUCE) {
    m_codeUCE = std::move(p_codeUCE);
}

DonneesAutomateJdd::ModeAffichage DonneesAutomateJdd::mode() const {
    return m_mode;
}
void DonneesAutomateJdd::mode(ModeAffichage p_mode) {
    m_mode = p_mode;
}
// This number and the LID and absolute number below are 0 until a caller sets them, so 0 alone
// does not prove that a fault was chosen.
unsigned int DonneesAutomateJdd::numDefaut() const {
    return m_numDefaut;
}
void DonneesAutomateJdd::numDefaut(unsigned int p_numDefaut) {
    m_numDefaut = p_numDefaut;
}
int DonneesAutomateJdd::numLID() const {
    return m_numLID;
}
void DonneesAutomateJdd::numLID(int p_numLID) {
    m_numLID = p_numLID;
}
int DonneesAutomateJdd::numAbsolu() const {
    return m_numAbsolu;
}
void DonneesAutomateJdd::numAbsolu(int p_numAbsolu) {
    m_numAbsolu = p_numAbsolu;
}
int DonneesAutomateJdd::getIndexItemChoixFiltre() const {
    return m_indexItemChoixFiltre;
}
// Stored as given, with no check against the number of filters.
void DonneesAutomateJdd::setIndexItemChoixFiltre(int p_index) {
    m_indexItemChoixFiltre = p_index;
}
bool DonneesAutomateJdd::isFullCAN() const {
    return m_fullCAN;
}

// Null until a context is set. The caller borrows the pointer; the destructor here deletes the
// object.
AffichageContexte* DonneesAutomateJdd::contexte() const {
    return m_contexte;
}
// Takes ownership: the object must come from new, since the destructor deletes whatever pointer is
// held at the end. Setting null makes the destructor leave the former object alone, which then
// belongs to the caller.
void DonneesAutomateJdd::contexte(AffichageContexte* p_contexte) {
    m_contexte = p_contexte;
}

TWindow* DonneesAutomateJdd::fenetreMere() const {
    return m_fenetreMere;
}
// Only borrowed: the window is never deleted here, so its owner must keep it alive for as long as
// it is used through this object.
void DonneesAutomateJdd::fenetreMere(TWindow* p_fenetre) {
    m_fenetreMere = p_fenetre;
}
