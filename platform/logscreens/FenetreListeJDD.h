#pragma once

#include <screenbase/C_RTWndBase.h>
#include <screenbase/ModeleListe.h>

#include <string>
#include <vector>

// What the two fault-log list windows share: the title, the current mileage and the log-full
// flag, the columns, the selection, the keys. Only the rows in view are drawn, and moves cost
// the same whatever the number of rows, so 65,535 rows open and scroll at once.
//
// Keys reported by GetKey(): F1 112 (filters), F6 117 (detail of the selected row), F7 118
// (leave), F9 120 (menu), and F8 119 (timeline) once offreChronogramme(true). Up/Down, PgUp/PgDn,
// Home/End move the selection.
class FenetreListeJDD : public C_RTWndBase {
public:
    explicit FenetreListeJDD(TWindow* parent);

    void titre(const std::string& titre) { titreEcran(titre); }
    // Shows the mileage columns (the default).
    void afficheKm(bool afficher);
    bool afficheKm() const { return m_afficheKm; }
    void kmCourant(unsigned long km);
    void journalPlein(unsigned char plein);
    // Offers F8, the timeline of the list's faults (off by default).
    void offreChronogramme(bool offre) { m_chronogramme = offre; }

    void selection(int ligne);
    int selection() const { return m_modele.selection(); }
    virtual int nombreLignes() const = 0;

protected:
    struct Colonne {
        std::string entete;
        int largeur;    // 0: takes the room left
        int alignement; // -1 left, 0 centre, 1 right
    };
    // The columns for a body of that width.
    virtual std::vector<Colonne> colonnes(int largeurCorps) const = 0;
    virtual std::vector<std::string> cellules(int ligne) const = 0;
    // To call after rows were added.
    void lignesAjoutees();

    std::vector<ToucheFenetre> touchesFenetre() const override;
    std::vector<EntreeBarre> touchesSansBarre() const override;
    bool toucheInterne(WPARAM vk) override;
    void dessinerCorps(Peintre& corps) override;

    static std::string nombre(unsigned long valeur);
    // The mileage of a cell, or a dash when there is none or it was not captured.
    static std::string kilometrage(unsigned long km, bool present);
    static constexpr unsigned long kKmNonReleve = 0xFFFFFFFFul;
    // A cell without a value.
    static constexpr const char* kSansValeur = "\xE2\x80\x93";

private:
    int lignesVisibles() const;

    ModeleListe m_modele;
    bool m_afficheKm = true;
    bool m_kmDonne = false;
    unsigned long m_kmCourant = 0;
    bool m_pleinDonne = false;
    bool m_plein = false;
    bool m_chronogramme = false;
};
