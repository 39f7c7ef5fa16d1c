#pragma once

#include <owl/TColor.h>
#include <owl/TSize.h>

#include <string>

// One line of a CDlgTele: a double label (a text on the left, a text on the right) or an edit
// line (a label and a field of digits with a caret).
//
// Colours of a double label, in the order AddSetDoubleLabel takes them: left text, right text,
// background of the selected line, left background, right background. SetColor gives the line
// one background (white for a line that can be chosen, grey for a greyed one, as the callers
// do). Every change is drawn before the next wait for a key.
class CTeleCtrl {
public:
    enum Genre { DOUBLE_LIBELLE, LIGNE_SAISIE };

    struct Couleurs {
        TColor texteGauche = TColor::Black;
        TColor texteDroite = TColor::Black;
        TColor fondSelection = TColor::LtYellow;
        TColor fondGauche = TColor::White;
        TColor fondDroite = TColor::White;
    };

    // A double label.
    CTeleCtrl(const std::string& gauche, const std::string& droite, const TSize& tailleGauche,
              const TSize& tailleDroite, const std::string& aide, const Couleurs& couleurs,
              bool selectionnable);
    // An edit line of at most largeur digits.
    CTeleCtrl(const std::string& libelle, int largeur, const std::string& valeur);

    Genre GetGenre() const { return m_genre; }
    bool IsEditLine() const { return m_genre == LIGNE_SAISIE; }

    void setSelectable(bool selectionnable);
    bool IsSelectable() const { return m_selectionnable; }

    const std::string& GetLeftText() const { return m_gauche; }
    void SetLeftText(const std::string& texte);
    // The right-hand text of a double label.
    const std::string& GetRightText() const { return m_droite; }
    void SetRightText(const std::string& texte);
    const std::string& GetHelpText() const { return m_aide; }

    void SetColor(const TColor& fond);
    const Couleurs& GetColors() const { return m_couleurs; }

    // Edit line: the text, its room, and the caret (0 before the first character, the text's
    // length after the last).
    const std::string& GetEditText() const { return m_droite; }
    void SetEditText(const std::string& texte);
    int GetEditWidth() const { return m_largeur; }
    int GetCaretPos() const { return m_curseur; }
    void SetCaretPos(int position);

    // An edit line takes at least as many digits as the largest 32-bit number has, whatever
    // room it shows.
    static constexpr int kChiffresMax = 10;
    // The whole value chosen, as an edit line is when it becomes the current line: the next
    // digit replaces it; any other editing key or a new text clears the choice.
    void choisirTout();
    bool toutChoisi() const { return m_toutChoisi; }
    // Editing keys of an edit line; false when the key changed nothing.
    bool insererChiffre(char chiffre);
    bool effacerAvant();
    bool effacerApres();
    bool curseurGauche();
    bool curseurDroite();

    const TSize& tailleGauche() const { return m_tailleGauche; }
    const TSize& tailleDroite() const { return m_tailleDroite; }

private:
    void renoncerChoix();

    Genre m_genre;
    std::string m_gauche;
    std::string m_droite;
    std::string m_aide;
    TSize m_tailleGauche;
    TSize m_tailleDroite;
    Couleurs m_couleurs;
    bool m_selectionnable = true;
    int m_largeur = 0;
    int m_curseur = 0;
    bool m_toutChoisi = false;
};
