/*
 * Shows a folded, centred message and waits for a key. attendreTouche() pumps messages until
 * m_code is set, which toucheRecue() does during dispatch when the key matches the set.
 */
#include <notifkit/Notification.h>

#include <screenbase/CodesTouches.h>
#include <term/Utf8.h>

Notification::Notification(const SetOfKey& touches, TWindow* parent, const std::string& texte,
                           int style)
    : C_RTWndBase(parent), m_touches(touches), m_texte(texte), m_style(style) {}

// A code without a binding gets no entry on the key bar.
std::vector<C_RTWndBase::ToucheFenetre> Notification::touchesFenetre() const {
    std::vector<ToucheFenetre> touches;
    for (int code : m_touches.codes()) {
        const CodesTouches::Liaison* l = CodesTouches::liaison(code);
        if (l)
            touches.push_back({l->vk, CodesTouches::libelle(code)});
    }
    return touches;
}

void Notification::toucheRecue(WPARAM vk) {
    int codes = 0;
    for (int code : m_touches.codes())
        codes |= code;
    if (int code = CodesTouches::codeDeTouche(vk, codes))
        m_code = code;
    C_RTWndBase::toucheRecue(vk);
}

int Notification::attendreTouche() {
    int codes = 0;
    for (int code : m_touches.codes())
        codes |= code;
    // The window is not destroyed on return; that is left to the caller.
    if (!IsWindow())
        Create();
    // Forgets the key of an earlier wait, which would otherwise end this one at once.
    m_code = 0;
    while (m_code == 0) {
        MSG msg;
        if (!GetMessageA(&msg, 0, 0, 0)) {
            m_code = CodesTouches::touchePourQuitter(codes);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        // With an empty set, the loop ends after one message instead of waiting for a key.
        if (codes == 0)
            break;
    }
    return m_code;
}

void Notification::dessinerCorps(Peintre& corps) {
    const int largeur = std::max(10, std::min(corps.largeur() - 4, 72));
    std::vector<std::string> lignes;
    // Each line of the message is a paragraph of its own, folded to the width.
    std::size_t debutParagraphe = 0;
    // An empty paragraph adds no line: "A\n\nB" gives two lines.
    while (debutParagraphe <= m_texte.size()) {
        std::size_t fin = m_texte.find('\n', debutParagraphe);
        if (fin == std::string::npos)
            fin = m_texte.size();
        std::string texte =
            utf8::sansControles(m_texte.substr(debutParagraphe, fin - debutParagraphe));
        debutParagraphe = fin + 1;
        while (!texte.empty()) {
            std::string reste;
            std::string ligne = utf8::couperEnLignes(texte, largeur, &reste);
            lignes.push_back(ligne);
            // Stops when folding consumed nothing, which would otherwise loop forever.
            if (reste.size() >= texte.size())
                break;
            std::size_t debut = reste.find_first_not_of(' ');
            texte = debut == std::string::npos ? std::string() : reste.substr(debut);
        }
    }
    // Three lines on a height of 20 start at row 8; a message taller than the body starts at row
    // 0.
    int y = std::max(0, (corps.hauteur() - static_cast<int>(lignes.size())) / 2);
    for (const std::string& l : lignes)
        corps.champ(y++, 0, corps.largeur(), l, StyleCellule::avec(StyleCellule::GRAS), 0);
}
