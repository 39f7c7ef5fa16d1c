#pragma once

#include <helvo/Evenement.h>
#include <helvo/Export.h>
#include <helvo/JddObj.h>
#include <owl/TArrayAsVector.h>

#include <string>

class AffichageContexte;
class FiltreJdd;
class TWindow;

// The data shared by every state of the fault-log automaton: the journal, the filters, the
// host's settings, and what one state hands to the next.
class HELVO_EXPORT DonneesAutomateJdd {
public:
    enum ModeAffichage {
        MODE_AUCUN = 0,
        MODE_CHRONO = 1,
        MODE_QTT = 2,
        MODE_ANTI_CHRONO = 3,
        MODE_QTT_FULL_CAN = 4
    };

    DonneesAutomateJdd(const std::string& nomTable, const std::string& zoneCtx1,
                       const std::string& zoneCtx2, const std::string& zoneCtx3,
                       const std::string& zoneCtx4, bool fullCAN, const std::string& nomVehicule,
                       const std::string& assoc);
    ~DonneesAutomateJdd();
    DonneesAutomateJdd(const DonneesAutomateJdd&) = delete;
    DonneesAutomateJdd& operator=(const DonneesAutomateJdd&) = delete;

    // The journal, owned by the data.
    JddObj* journalDftCom();
    const JddObj* journalDftCom() const;
    // The filter at position i (0 mileage, 1 context when the log is not FullCAN), or null.
    FiltreJdd* getFiltre(unsigned int i) const;

    // Forwarded to the journal.
    const TableauEvenements& resultatFiltre() const;
    const TableauEvenements& listeEvenement() const;
    unsigned long kmTotal() const;
    unsigned char jddPlein() const;
    unsigned int nbApparition(const int numLID, const int numAbsolu) const;
    unsigned int nbApparition(const std::string& codeDefaut, const std::string& codeUCE) const;
    unsigned int nbOccurence(const std::string& codeDefaut, const std::string& codeUCE) const;

    std::string zoneCtx1() const;
    std::string zoneCtx2() const;
    std::string zoneCtx3() const;
    std::string zoneCtx4() const;
    std::string nomVehicule() const;
    std::string assoc() const;
    std::string phraseNotification() const;
    std::string codeDefaut() const;
    std::string codeUCE() const;
    void zoneCtx1(const std::string& p_zone);
    void zoneCtx2(const std::string& p_zone);
    void zoneCtx3(const std::string& p_zone);
    void zoneCtx4(const std::string& p_zone);
    void nomVehicule(const std::string& p_nomVehicule);
    void assoc(const std::string& p_assoc);
    void phraseNotification(const std::string& p_phrase);
    void codeDefaut(std::string p_codeDefaut);
    void codeUCE(std::string p_codeUCE);

    ModeAffichage mode() const;
    void mode(ModeAffichage p_mode);
    unsigned int numDefaut() const;
    void numDefaut(unsigned int p_numDefaut);
    int numLID() const;
    void numLID(int p_numLID);
    int numAbsolu() const;
    void numAbsolu(int p_numAbsolu);
    int getIndexItemChoixFiltre() const;
    void setIndexItemChoixFiltre(int p_index);
    bool isFullCAN() const;

    // The context prepared for display. The setter only stores the pointer: whoever takes the
    // context out (the context display) deletes it and stores null. A context still held at
    // destruction is deleted with the data.
    AffichageContexte* contexte() const;
    void contexte(AffichageContexte* p_contexte);

    TWindow* fenetreMere() const;
    void fenetreMere(TWindow* p_fenetre);

private:
    TWindow* m_fenetreMere;
    JddObj m_journal;
    std::string m_zoneCtx1;
    std::string m_zoneCtx2;
    std::string m_zoneCtx3;
    std::string m_zoneCtx4;
    std::string m_nomVehicule;
    std::string m_assoc;
    ModeAffichage m_mode;
    std::string m_phraseNotification;
    TArrayAsVector<FiltreJdd*> m_filtres; // owning
    unsigned int m_numDefaut;
    int m_indexItemChoixFiltre;
    int m_numLID;
    int m_numAbsolu;
    std::string m_codeDefaut;
    std::string m_codeUCE;
    AffichageContexte* m_contexte; // owning
    bool m_fullCAN;
};
