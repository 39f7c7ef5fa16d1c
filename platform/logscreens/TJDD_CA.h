#pragma once

#include <logscreens/AffichageContexte.h>
#include <screenbase/C_RTWndBase.h>

#include <string>
#include <vector>

// The context window of a classic log (the context of an event, or the significant context of
// a fault). It shows the record's title, the fault label, the table of the context labels with
// the values at appearance and at disappearance side by side (second table likewise when it
// holds anything), and with afficheKm(true) the first and last appearance and disappearance
// mileages and the number of appearances. A body longer than the screen scrolls with
// Up/Down, PgUp/PgDn, Home/End.
//
// Keys reported by GetKey(): F6 117 only after SetAvailableF6(true), F7 118, F9 120.
// The display operation is Affiche() (C_RTWndBase).
class TJDD_CA : public C_RTWndBase {
public:
    explicit TJDD_CA(TWindow* parent);

    void afficheKm(bool afficher);
    bool afficheKm() const { return m_afficheKm; }
    // Keeps a copy of the record; its title becomes the window's.
    void affecteDonnees(const AffichageContexte& donnees);
    const AffichageContexte& donnees() const { return m_donnees; }
    void SetAvailableF6(bool disponible);
    bool IsAvailableF6() const { return m_f6; }

protected:
    // A piece of a body line: text in a field that starts at a column.
    struct Morceau {
        int colonne;
        int largeur; // 0: up to the right edge
        std::string texte;
        std::uint8_t attributs = StyleCellule::NORMAL;
        int alignement = -1;
    };
    using LigneCorps = std::vector<Morceau>;

    // The body as lines, for a width.
    virtual std::vector<LigneCorps> lignesCorps(int largeur) const;

    // A table of a label column and value columns; rows with nothing at all are left out, and an
    // empty value in a row that is shown reads as a dash.
    static void ajouterTableau(std::vector<LigneCorps>& lignes, int largeur,
                               const std::vector<std::string>& entetes,
                               const std::vector<const StringVector*>& colonnes);
    // A value as the screen shows it: the language's decimal separator and colon spacing.
    static std::string texteValeur(const std::string& valeur);
    // A mileage with its unit, or the text of a value not available for one not captured.
    static std::string texteKm(unsigned long km);
    static constexpr const char* kSansValeur = "\xE2\x80\x93";

    std::vector<ToucheFenetre> touchesFenetre() const override;
    std::vector<EntreeBarre> touchesSansBarre() const override;
    bool toucheInterne(WPARAM vk) override;
    void dessinerCorps(Peintre& corps) override;

private:
    AffichageContexte m_donnees;
    bool m_afficheKm = true;
    bool m_f6 = false;
    int m_defilement = 0;
    int m_nbLignes = 0;
};
