#pragma once

#include <owl/TColor.h>
#include <owl/TSize.h>
#include <screenbase/CTeleCtrl.h>
#include <screenbase/EcranCadre.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CThesauRes;

// A dialog of lines: double labels and edit lines, one of them the current line, and the keys
// the dialog accepts. The states run its loop themselves:
//
//   CDlgTele dlg(true, parent);  ... configuration and lines ...
//   dlg.ExecuteDialog(false);    // shows it and returns
//   while (...) { dlg.ResetKeys(); dlg.ActiveMessage(); int k = dlg.GetSelectedKey(); ... }
//   dlg.CloseDialog();
//
// Keys and the codes GetSelectedKey() gives (CodesTouches.h): Enter 1 when SetValidKey or
// ShowKeys offers it, F9 2 when ShowKeys offers 2, F1 4, F3 16 and F4 32 when SetF1Key,
// SetF3Key, SetF4Key offer them, F5 8 for SetPrintKey (when a print file is set), F7 64 and F9
// 128 when ShowKeys offers them. Up/Down, PgUp/PgDn, Home/End move the current line over the
// lines that can be chosen; on an edit line digits are typed at the caret (within its width),
// Backspace and Delete erase, Left and Right move the caret. Other keys do nothing.
//
// The help line shows the current line's help text, or the dialog's when the line has none.
//
// Line indexes count from 0 in the order the lines were added; -10 (LIGNE_COURANTE) is the
// current line.
class CDlgTele : public EcranCadre {
public:
    static constexpr int LIGNE_COURANTE = -10;

    CDlgTele(bool avecCadre, TWindow* parent);
    ~CDlgTele() override;

    // Configuration.
    void SetHeaderAllText(const std::string& z1, const std::string& z2, const std::string& z3,
                          const std::string& z4);
    void SetTitleText(const CThesauRes& titre, bool visible = true);
    void SetTitleText(const std::string& titre, bool visible = true);
    // Font sizes and the title's format are kept; a terminal has one font.
    void SetTitleFontSize(int taille) { m_tailleTitre = taille; }
    void SetTitleFormat(int format) { m_formatTitre = format; }
    void SetHelpText(const CThesauRes& aide);
    void SetHelpText(const std::string& aide);
    void SetHelpFontSize(int taille) { m_tailleAide = taille; }
    // Each key: offered (first flag), with its label on the key bar (last flag).
    void SetValidKey(bool actif, bool visible = true);
    void SetPrintKey(bool actif, bool visible = true);
    void SetF1Key(bool actif, const CThesauRes& libelle, bool visible = true);
    void SetF1Key(bool actif, const std::string& libelle, bool visible = true);
    void SetF3Key(bool actif, const CThesauRes& libelle, bool visible = true);
    void SetF3Key(bool actif, const std::string& libelle, bool visible = true);
    void SetF4Key(bool actif, const CThesauRes& libelle, bool visible = true);
    void SetF4Key(bool actif, const std::string& libelle, bool visible = true);
    // Offers the keys of a mask of codes (1, 2, 64, 128; others as their Set...Key).
    void ShowKeys(int masque, bool actif, bool visible);

    // Lines; each returns 1 when the line was added, 0 when refused (the dialog is full:
    // SCREENBASE_GlobalExternalData::nbLignesMaxDialogue). The four numbers are the two font
    // sizes and two alignments of the original screens (kept, not used); the sizes give the
    // widths of the two texts in pixels (8 to a column; 0 lets the dialog choose); the colours
    // are as CTeleCtrl says.
    int AddSetDoubleLabel(const std::string& gauche, const std::string& droite, int taillePolice1,
                          int taillePolice2, int alignement1, int alignement2,
                          const TSize& tailleGauche, const TSize& tailleDroite,
                          const std::string& aide, const TColor& texteGauche,
                          const TColor& texteDroite, const TColor& fondSelection,
                          const TColor& fondGauche, const TColor& fondDroite, bool selectionnable,
                          bool visible);
    // The same, led by a line style (kept, not used).
    int AddSetDoubleLabel(int style, const std::string& gauche, const std::string& droite,
                          int taillePolice1, int taillePolice2, int alignement1, int alignement2,
                          const TSize& tailleGauche, const TSize& tailleDroite,
                          const std::string& aide, const TColor& texteGauche,
                          const TColor& texteDroite, const TColor& fondSelection,
                          const TColor& fondGauche, const TColor& fondDroite, bool selectionnable,
                          bool visible);
    int AddEditLine(const std::string& libelle, int largeur, const std::string& valeur,
                    bool motDePasse);

    // Shows the dialog on top. With true it also runs until a key it offers is pressed and
    // returns its code; with false it returns 0 at once.
    int ExecuteDialog(bool modal);
    void SetSelIndex(int ligne, bool redessiner);
    // The current line, -1 when the dialog has none.
    int GetSelIndex() const;
    // The line the technician is on (the current line, whatever its kind).
    int GetEditLineIndex() const;
    // The control of a line (LIGNE_COURANTE: the current one), null when there is none.
    CTeleCtrl* GetItemAt(int ligne);
    int GetItemsCount() const { return static_cast<int>(m_lignes.size()); }
    void SetDirty(bool sale, int ligne, bool redessiner);
    // The text of an edit line (or the right-hand text of a double label) into the buffer of
    // taille bytes, ended by a zero; false when there is no such line.
    bool GetEditValueAtLine(int ligne, char* tampon, int taille) const;
    bool GetEditValueAtLine(int ligne, std::string& valeur) const;
    // The text read as an unsigned 32-bit number (leading digits; 0 when none; the largest
    // value when beyond it).
    bool GetEditValueAtLine(int ligne, std::uint32_t& valeur) const;
    bool GetEditValueAtLine(int ligne, unsigned long& valeur) const;
    void SetEditValueAtLine(int ligne, const char* valeur, bool redessiner);
    void Invalidate(bool effacer);

    // Keys.
    void ResetKeys() { m_touche = 0; }
    // Processes the pending input (waiting a few milliseconds for it) and returns; true when a
    // message was processed.
    bool ActiveMessage();
    // The code of the key pressed since ResetKeys(), 0 when none. Once the input has ended or a
    // quit was asked: the code CodesTouches::touchePourQuitter gives for the keys offered.
    int GetSelectedKey() const;
    int codesOfferts() const { return m_codes; }
    void CloseDialog();

protected:
    std::vector<EntreeBarre> barreTouches() const override;
    std::vector<EntreeBarre> touchesSansBarre() const override;
    void dessinerCorps(Peintre& corps) override;
    void toucheRecue(WPARAM vk) override;
    // The current line's own help when it has one, else the dialog's.
    std::string texteAide() const override;

private:
    struct LibelleTouche {
        int code;
        std::string libelle;
        bool visible;
    };
    void offrir(int code, bool actif, const std::string& libelle, bool visible);
    int indexReel(int ligne) const;
    bool selectionnable(int ligne) const;
    int ajouterLigne(std::unique_ptr<CTeleCtrl> ligne);

    std::vector<std::unique_ptr<CTeleCtrl>> m_lignes;
    std::vector<LibelleTouche> m_touches;
    int m_codes = 0;
    int m_selection = -1;
    int m_premiere = 0;
    int m_touche = 0;
    bool m_titreVisible = true;
    int m_tailleTitre = 0;
    int m_formatTitre = 0;
    int m_tailleAide = 0;
};
