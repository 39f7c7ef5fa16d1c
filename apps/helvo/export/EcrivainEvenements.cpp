#include "EcrivainEvenements.h"

#include "TexteJson.h"

#include <helvo/JddObj.h>
#include <phrasebook/PhraseBook.h>

#include <charconv>

namespace {

constexpr unsigned long kKmNonCapte = 0xFFFFFFFFUL;
constexpr unsigned char kSevNonCapte = 0xFF;
constexpr float kValeurNonCaptee = 255.0f;

void hexa(std::string& sortie, const VaJDD& v) {
    static const char chiffres[] = "0123456789ABCDEF";
    const char* octets = v.valeurVA();
    for (unsigned i = 0; octets && i < v.getNbOctetValeur(); ++i) {
        const auto o = static_cast<unsigned char>(octets[i]);
        sortie += chiffres[o >> 4];
        sortie += chiffres[o & 0x0F];
    }
}

// The fields of an event and of its contexts, in the order of every output. A visitor has one
// member per kind of field; the names are those of the JSON keys and the CSV columns.
template <class Visiteur> void champsContexte(const ValeursContexte& c, Visiteur& v) {
    v.km("km", c.km());
    v.reel("tensionBatterie", c.tensionBatterie());
    v.sev("donneesSEV", c.donneesSEV());
    v.reel("vitesseVehicule", c.vitesseVehicule());
    v.reel("tempEau", c.tempEau());
    v.reel("tempExterieur", c.tempExterieur());
    v.reel("regime", c.regime());
    v.variables("lesVA", c.lesVA());
}

template <class Visiteur> void champsEvenement(const Evenement& e, Visiteur& v) {
    v.entier("numLID", e.numLID());
    v.entier("numAbsolu", e.numAbsolu());
    const char groupe = e.groupe();
    v.texte("groupe", groupe ? std::string_view(&groupe, 1) : std::string_view());
    v.texte("codeDefaut", e.vueCodeDefaut());
    v.texte("codeUCE", e.vueCodeUCE());
    v.texte("codeDefautFormate", e.vueCodeDefautFormate());
    v.texte("libelleDefaut", e.vueLibelleDefaut());
    v.libelle("libelleDefautTexte", e.libelleDefautPartage());
    v.texte("libelleUCE", e.vueLibelleUCE());
    v.libelle("libelleUCETexte", e.libelleUCEPartage());
    v.entier("typeEvenement", static_cast<int>(e.typeEvenement()));
    v.entier("typeCalculateur", static_cast<int>(e.typeCalculateur()));
    v.entier("typeDefaut", e.typeDefaut());
    v.naturel("kmDefaut", e.kmDefaut());
    v.contexte("apparition", e.apparition());
    v.contexte("disparition", e.disparition());
}

// JSON objects, indented as dump(2) indents them at their depth, or on one line.
class VisiteurJson {
public:
    VisiteurJson(std::string& sortie, EcrivainEvenements& ecrivain, int retrait)
        : m_sortie(sortie), m_ecrivain(ecrivain), m_retrait(retrait) {}

    void ouvrir() {
        m_sortie += '{';
        m_premier = true;
    }
    void fermer() {
        if (m_retrait >= 0) {
            m_sortie += '\n';
            m_sortie.append(static_cast<std::size_t>(m_retrait), ' ');
        }
        m_sortie += '}';
    }

    void entier(const char* cle, long long v) {
        this->cle(cle);
        ajouterEntier(m_sortie, v);
    }
    void naturel(const char* cle, unsigned long long v) {
        this->cle(cle);
        ajouterNaturel(m_sortie, v);
    }
    void km(const char* cle, unsigned long v) { naturel(cle, v); }
    void sev(const char* cle, unsigned char v) { naturel(cle, v); }
    void booleen(const char* cle, bool v) {
        this->cle(cle);
        m_sortie += v ? "true" : "false";
    }
    void texte(const char* cle, std::string_view v) {
        this->cle(cle);
        ajouterChaineJson(m_sortie, v);
    }
    void libelle(const char* cle, const Evenement::TextePartage& code) {
        this->cle(cle);
        m_sortie += m_ecrivain.libelleRendu(code, true);
    }
    void reel(const char* cle, float v) {
        this->cle(cle);
        ajouterReelJson(m_sortie, v);
    }
    void variables(const char* cle, const ValeursContexte::TableauVA& lesVA) {
        this->cle(cle);
        if (lesVA.empty()) {
            m_sortie += "[]";
            return;
        }
        m_sortie += '[';
        const int retrait = m_retrait < 0 ? -1 : m_retrait + 4;
        bool premier = true;
        for (const VaJDD& va : lesVA) {
            if (!premier)
                m_sortie += ',';
            premier = false;
            if (retrait >= 0) {
                m_sortie += '\n';
                m_sortie.append(static_cast<std::size_t>(retrait), ' ');
            }
            VisiteurJson objet(m_sortie, m_ecrivain, retrait);
            objet.ouvrir();
            objet.naturel("typeVA", va.getTypeVA());
            objet.cle("octets");
            m_sortie += '"';
            hexa(m_sortie, va);
            m_sortie += '"';
            objet.fermer();
        }
        if (m_retrait >= 0) {
            m_sortie += '\n';
            m_sortie.append(static_cast<std::size_t>(m_retrait + 2), ' ');
        }
        m_sortie += ']';
    }
    void contexte(const char* cle, const ValeursContexte* c) {
        this->cle(cle);
        if (c == nullptr) {
            m_sortie += "null";
            return;
        }
        VisiteurJson objet(m_sortie, m_ecrivain, m_retrait < 0 ? -1 : m_retrait + 2);
        objet.ouvrir();
        champsContexte(*c, objet);
        objet.fermer();
    }

    void cle(const char* cle) {
        if (!m_premier)
            m_sortie += ',';
        m_premier = false;
        if (m_retrait >= 0) {
            m_sortie += '\n';
            m_sortie.append(static_cast<std::size_t>(m_retrait + 2), ' ');
        }
        m_sortie += '"';
        m_sortie += cle;
        m_sortie += m_retrait >= 0 ? "\": " : "\":";
    }

private:
    std::string& m_sortie;
    EcrivainEvenements& m_ecrivain;
    int m_retrait; // of the braces; -1 on one line
    bool m_premier = true;
};

// The cells of an event; a context the event does not have, and a value that was not captured,
// are empty cells. Numbers are written as in the JSON.
class VisiteurCsv {
public:
    VisiteurCsv(std::string& sortie, EcrivainEvenements& ecrivain)
        : m_sortie(sortie), m_ecrivain(ecrivain) {}

    void entier(const char*, long long v) { ajouterEntier(cellule(), v); }
    void naturel(const char*, unsigned long long v) { ajouterNaturel(cellule(), v); }
    void km(const char*, unsigned long v) {
        std::string& s = cellule();
        if (!m_absent && v != kKmNonCapte)
            ajouterNaturel(s, v);
    }
    void sev(const char*, unsigned char v) {
        std::string& s = cellule();
        if (!m_absent && v != kSevNonCapte)
            ajouterNaturel(s, v);
    }
    void texte(const char*, std::string_view v) {
        cellule();
        m_tampon.clear();
        ajouterUtf8(m_tampon, v);
        celluleCsv(m_sortie, m_tampon);
    }
    void libelle(const char*, const Evenement::TextePartage& code) {
        cellule();
        celluleCsv(m_sortie, m_ecrivain.libelleRendu(code, false));
    }
    void reel(const char*, float v) {
        std::string& s = cellule();
        if (m_absent || v == kValeurNonCaptee)
            return;
        const std::size_t debut = s.size();
        ajouterReelJson(s, v);
        // A NaN or an infinity is the JSON string: its text without the quotes.
        if (s[debut] == '"') {
            s.erase(s.size() - 1);
            s.erase(debut, 1);
        }
    }
    void variables(const char*, const ValeursContexte::TableauVA& lesVA) {
        std::string& s = cellule();
        if (m_absent)
            return;
        bool premier = true;
        for (const VaJDD& va : lesVA) {
            if (!premier)
                s += ' ';
            premier = false;
            ajouterNaturel(s, va.getTypeVA());
            s += ':';
            hexa(s, va);
        }
    }
    void contexte(const char*, const ValeursContexte* c) {
        static const ValeursContexte vide;
        m_absent = c == nullptr;
        champsContexte(c ? *c : vide, *this);
        m_absent = false;
    }

private:
    std::string& cellule() {
        if (!m_premiere)
            m_sortie += ',';
        m_premiere = false;
        return m_sortie;
    }

    std::string& m_sortie;
    EcrivainEvenements& m_ecrivain;
    std::string m_tampon;
    bool m_premiere = true;
    bool m_absent = false; // the cells of a context the event does not have
};

// The names of the columns: the keys of an event, each context's spread as "apparition.km".
class VisiteurColonnes {
public:
    explicit VisiteurColonnes(std::string& sortie) : m_sortie(sortie) {}

    void entier(const char* cle, long long) { colonne(cle); }
    void naturel(const char* cle, unsigned long long) { colonne(cle); }
    void km(const char* cle, unsigned long) { colonne(cle); }
    void sev(const char* cle, unsigned char) { colonne(cle); }
    void texte(const char* cle, std::string_view) { colonne(cle); }
    void libelle(const char* cle, const Evenement::TextePartage&) { colonne(cle); }
    void reel(const char* cle, float) { colonne(cle); }
    void variables(const char* cle, const ValeursContexte::TableauVA&) { colonne(cle); }
    void contexte(const char* cle, const ValeursContexte*) {
        static const ValeursContexte modele;
        m_prefixe = std::string(cle) + ".";
        champsContexte(modele, *this);
        m_prefixe.clear();
    }

private:
    void colonne(const char* cle) {
        if (!m_sortie.empty() && m_sortie.back() != '\n')
            m_sortie += ',';
        celluleCsv(m_sortie, m_prefixe + cle);
    }

    std::string& m_sortie;
    std::string m_prefixe;
};

// The shortest text of a float, "-" for the marker of a value not captured.
void texteValeur(std::string& sortie, float valeur) {
    if (valeur == kValeurNonCaptee) {
        sortie += '-';
        return;
    }
    char texte[32];
    sortie.append(texte, std::to_chars(texte, texte + sizeof texte, valeur).ptr);
}

void texteContexte(std::string& sortie, const char* nom, const ValeursContexte& c, bool fullCAN) {
    sortie += "    ";
    sortie += nom;
    sortie += " km ";
    if (c.km() == kKmNonCapte)
        sortie += '-';
    else
        ajouterNaturel(sortie, c.km());
    if (!fullCAN) {
        sortie += "  battery ";
        texteValeur(sortie, c.tensionBatterie());
        sortie += "  SEV ";
        if (c.donneesSEV() == kSevNonCapte)
            sortie += '-';
        else
            ajouterNaturel(sortie, c.donneesSEV());
        sortie += "  speed ";
        texteValeur(sortie, c.vitesseVehicule());
        sortie += "  coolant ";
        texteValeur(sortie, c.tempEau());
        sortie += "  outside ";
        texteValeur(sortie, c.tempExterieur());
        sortie += "  engine ";
        texteValeur(sortie, c.regime());
    } else {
        for (const VaJDD& v : c.lesVA()) {
            sortie += "  VA";
            ajouterNaturel(sortie, v.getTypeVA());
            sortie += '=';
            if (v.valeurVA())
                hexa(sortie, v);
            else
                sortie += '-';
        }
    }
    sortie += '\n';
}

} // namespace

void celluleCsv(std::string& sortie, std::string_view texte) {
    if (texte.find_first_of(",\"\r\n") == std::string_view::npos) {
        sortie += texte;
        return;
    }
    sortie += '"';
    for (char c : texte) {
        if (c == '"')
            sortie += '"';
        sortie += c;
    }
    sortie += '"';
}

EnTeteExport EnTeteExport::de(const JddObj& jdd, bool charge) {
    return {charge, jdd.jddPlein(), jdd.kmTotal(), jdd.getGroupesPresents()};
}

const std::string& EcrivainEvenements::libelleRendu(const Evenement::TextePartage& code,
                                                    bool json) {
    auto& rendus = json ? m_rendusJson : m_rendus;
    auto [place, nouveau] = rendus.try_emplace(code.get());
    if (nouveau) {
        const std::string texte = rendreCodeAffichage(code ? *code : std::string());
        if (json)
            ajouterChaineJson(place->second, texte);
        else
            ajouterUtf8(place->second, texte);
    }
    return place->second;
}

void EcrivainEvenements::json(std::string& sortie, const Evenement& e) {
    sortie.append(4, ' ');
    VisiteurJson objet(sortie, *this, 4);
    objet.ouvrir();
    champsEvenement(e, objet);
    objet.fermer();
}

void EcrivainEvenements::ndjson(std::string& sortie, std::string_view fichier,
                                const EnTeteExport& entete, const Evenement& e) {
    VisiteurJson objet(sortie, *this, -1);
    objet.ouvrir();
    if (!fichier.empty())
        objet.texte("fichier", fichier);
    objet.booleen("charge", entete.charge);
    objet.naturel("jddPlein", entete.jddPlein);
    objet.naturel("kmTotal", entete.kmTotal);
    objet.naturel("groupesPresents", entete.groupesPresents);
    champsEvenement(e, objet);
    objet.fermer();
}

void EcrivainEvenements::enteteCsv(std::string& sortie) {
    const std::size_t debut = sortie.size();
    std::string colonnes;
    VisiteurColonnes visiteur(colonnes);
    static const Evenement modele;
    champsEvenement(modele, visiteur);
    sortie.insert(debut, colonnes);
}

void EcrivainEvenements::csv(std::string& sortie, const Evenement& e) {
    VisiteurCsv visiteur(sortie, *this);
    champsEvenement(e, visiteur);
}

void EcrivainEvenements::texte(std::string& sortie, std::size_t numero, const Evenement& e,
                               bool fullCAN) {
    ajouterNaturel(sortie, numero);
    sortie += ". ";
    if (!fullCAN) {
        sortie += "LID ";
        ajouterEntier(sortie, e.numLID());
        sortie += " abs ";
        ajouterEntier(sortie, e.numAbsolu());
        sortie += " group ";
        sortie += e.groupe() ? e.groupe() : '-';
        sortie += " code ";
        ajouterUtf8(sortie, e.vueCodeDefaut());
    } else {
        sortie += "unit ";
        ajouterUtf8(sortie, e.vueCodeUCE());
        sortie += " (";
        sortie += libelleRendu(e.libelleUCEPartage(), false);
        sortie += ") code ";
        ajouterUtf8(sortie, e.vueCodeDefautFormate());
        sortie += " [";
        ajouterUtf8(sortie, e.vueCodeDefaut());
        sortie += ']';
    }
    sortie += "  ";
    sortie += e.typeEvenement() == Evenement::APPARITION    ? "appeared"
              : e.typeEvenement() == Evenement::DISPARITION ? "disappeared"
                                                            : "undefined";
    sortie += "  ";
    sortie += libelleRendu(e.libelleDefautPartage(), false);
    sortie += '\n';
    if (e.apparition())
        texteContexte(sortie, "appearance   ", *e.apparition(), fullCAN);
    if (e.disparition())
        texteContexte(sortie, "disappearance", *e.disparition(), fullCAN);
}
