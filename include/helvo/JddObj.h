#pragma once

#include <helvo/Evenement.h>
#include <helvo/Export.h>

#include <cstddef>
#include <string>
#include <vector>

class TFile;

// The fault log of one run: decodes the fault-log file, labels its events, and keeps the event
// list, the filter result, the total mileage, the log-full flag and the context groups met.
class HELVO_EXPORT JddObj {
public:
    explicit JddObj(const std::string& nomTable);
    ~JddObj();
    JddObj(const JddObj&) = delete;
    JddObj& operator=(const JddObj&) = delete;

    // Why the last load gave no event.
    enum CauseEchec {
        ECHEC_AUCUN = 0,         // loaded
        ECHEC_FICHIER_ABSENT,    // no file at that path
        ECHEC_PAS_UN_FICHIER,    // a directory, a device, ...
        ECHEC_ILLISIBLE,         // the file exists but cannot be opened for reading
        ECHEC_FICHIER_VIDE,      // no byte at all
        ECHEC_COUPE,             // the file ends inside the header or a record
        ECHEC_NOMBRE_TROP_GRAND, // the file ends between records, before the count announced
        ECHEC_TYPE_INCONNU,      // a classic value type that tells no size
        ECHEC_AUCUN_EVENEMENT,   // read whole, but the header announces no record
        ECHEC_BASE               // a fault database failed during the load
    };

    // Loading.
    bool initialiserJdd(bool isFullCAN, const std::string& nomVehicule, const std::string& assoc);
    bool remplir();
    bool remplirFullCAN(const std::string& nomVehicule, const std::string& assoc);

    // Field readers: each reads at the current position and, on a short read, writes its
    // message, closes the file and fails.
    bool lireJddPlein(TFile& fichier);
    bool lireKmTotal(TFile& fichier);
    bool lireNbDefaut(TFile& fichier, unsigned int& nombre) const;
    int lireCodeLidAbsolu(TFile& fichier) const;
    bool lireApparition(TFile& fichier, bool& apparition) const;
    bool lireTypeCalculateur(TFile& fichier, Evenement::TypeCalculateur& type) const;
    bool lireCodeDefaut(TFile& fichier, unsigned short& code) const;
    bool lireCodeUCE(TFile& fichier, unsigned char& code) const;

    // Context readers.
    bool remplirContexte(TFile& fichier, const char groupe, ValeursContexte& contexte);
    bool remplirContexteFullCAN(TFile& fichier, ValeursContexte& contexte);
    void affecterVA(const char groupe, const float valeur, const unsigned int index,
                    ValeursContexte& contexte);

    // Label lookups, once per new event.
    bool recupererInformationsTable(Evenement& evenement);
    bool recupererInformationsTableFullCAN(Evenement& evenement, const std::string& nomVehicule,
                                           const std::string& assoc);

    // Bookkeeping and access.
    int rechercherApparition(const int& numLID, const int& numAbsolu) const;
    void setGroupesPresents(const char groupe);
    unsigned int getGroupesPresents() const;
    const TableauEvenements& listeEvenement() const;
    unsigned long kmTotal() const;
    unsigned char jddPlein() const;
    const std::string& nomTable() const { return m_nomTable; }
    // The file the last load read (or tried to), and why it gave no event.
    const std::string& cheminJdd() const { return m_cheminJdd; }
    CauseEchec causeEchec() const { return m_causeEchec; }
    // The byte of the file where the reading stopped (cut, unknown type).
    unsigned long octetEchec() const { return m_octetEchec; }
    // The records the header announced and the records the file holds in whole.
    unsigned int nombreAnnonce() const { return m_nombreAnnonce; }
    unsigned int nombreLu() const { return m_nombreLu; }
    // "path: reason" in the language of the dictionaries; empty after a load that succeeded.
    std::string texteEchec() const;
    void viderListeEvenement();
    void viderResultatFiltre();

    // Queries on the filter result.
    const TableauEvenements& resultatFiltre() const;
    void setResultatFiltre(TableauEvenements& resultat);
    unsigned int nbApparition(const int numLID, const int numAbsolu) const;
    unsigned int nbApparition(const std::string& codeDefaut, const std::string& codeUCE) const;
    unsigned int nbOccurence(const std::string& codeDefaut, const std::string& codeUCE) const;

private:
    // Appends a decoded event and, when it has no disappearance, records it as open.
    void ajouterEvenement(Evenement* evenement, bool ouvert);
    // Position of the most recent open appearance of this fault, now taken as closed; -1 when
    // there is none. The same answer as rechercherApparition, without walking the list.
    int fermerApparition(int numLID, int numAbsolu);
    // Keeps the path of a load and why the file could not be opened.
    bool echecOuverture(const std::string& chemin);
    // After a failed read of a file of taille bytes: the reader stopped at byte position; the
    // last record begun without an earlier failure started at debut and was record number i.
    void noterEchecLecture(std::size_t taille, std::size_t position, std::size_t debut,
                           unsigned int i, unsigned int annonces);

    unsigned char m_jddPlein;
    unsigned long m_kmTotal;
    std::string m_nomTable;
    TableauEvenements m_listeEvenement;
    TableauEvenements m_resultatFiltre;
    unsigned int m_groupesPresents;
    std::string m_cheminJdd;
    CauseEchec m_causeEchec = ECHEC_AUCUN;
    unsigned long m_octetEchec = 0;
    unsigned int m_nombreAnnonce = 0;
    unsigned int m_nombreLu = 0;
    // Open appearances (no disappearance yet), kept as the list grows so that pairing does not
    // walk the list: for each LID and absolute number (one byte each, 65,536 keys), the position
    // of the most recent one, -1 when none...
    std::vector<int> m_apparitionsOuvertes;
    // ... and for each position of the list, the open appearance of the same fault that was the
    // most recent when this one was added (-1 when none): a stack per fault.
    std::vector<int> m_ouvertePrecedente;
};
