/*
 * Turns fault-log events, one at a time, into indented JSON, one-line JSON, CSV or readable text.
 * For all but the text form, champsEvenement and champsContexte walk the fields and a visitor
 * decides how each is written, so keys, cells and column names share one order. An output method
 * obtains room for the worst case from borne, writes through a bare pointer with no further size
 * check, then hands over the end really reached. Labels come from a cache inside the writer,
 * backed by an optional store shared between writers; writing changes that cache, so a writer
 * serves one thread at a time.
 */
#include "EcrivainEvenements.h"

#include "LibellesPartages.h"
#include "SortieFlux.h"
#include "TexteJson.h"

#include <helvo/JddObj.h>
#include <phrasebook/PhraseBook.h>

#include <charconv>
#include <cstring>

namespace {

// The CSV leaves a cell empty for this marker and the text prints "-"; the JSON writes the number
// itself, as it does for kSevNonCapte.
constexpr unsigned long kKmNonCapte = 0xFFFFFFFFUL;
constexpr unsigned char kSevNonCapte = 0xFF;
// 255 has an exact float form, so comparing with == is reliable here.
constexpr float kValeurNonCaptee = 255.0f;

// Two upper-case digits a byte, high half first: the bytes 3A 0F give 3A0F. A variable with no
// bytes (null pointer) writes nothing. The caller must have room for twice getNbOctetValeur, which
// borneContexte counts.
char* hexa(char* p, const VaJDD& v) {
    static const char chiffres[] = "0123456789ABCDEF";
    const char* octets = v.valeurVA();
    for (unsigned i = 0; octets && i < v.getNbOctetValeur(); ++i) {
        // Where char is signed, a byte such as 0xA5 would be negative and index before the table;
        // the cast keeps both halves within 0 to 15.
        const auto o = static_cast<unsigned char>(octets[i]);
        *p++ = chiffres[o >> 4];
        *p++ = chiffres[o & 0x0F];
    }
    return p;
}

// The fields of an event and of its contexts, in the order of every output. A visitor has one
// member per kind of field; the names are those of the JSON keys and the CSV columns.
template <class Visiteur> void champsContexte(const ValeursContexte& c, Visiteur& v) {
    // A field added here reaches the JSON, the CSV cells and the CSV column names together.
    // texteContexte names its own fields and does not follow.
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
    // A zero group becomes an empty text rather than a NUL byte. The view points at the local
    // variable, so a visitor must use it during the call and not keep it.
    v.texte("groupe", groupe ? std::string_view(&groupe, 1) : std::string_view());
    v.texte("codeDefaut", e.vueCodeDefaut());
    v.texte("codeUCE", e.vueCodeUCE());
    v.texte("codeDefautFormate", e.vueCodeDefautFormate());
    v.texte("libelleDefaut", e.vueLibelleDefaut());
    // Labels are passed as the shared pointer, not as text, because the cache of rendered labels
    // is keyed by its address.
    v.libelle("libelleDefautTexte", e.libelleDefautPartage());
    v.texte("libelleUCE", e.vueLibelleUCE());
    v.libelle("libelleUCETexte", e.libelleUCEPartage());
    v.entier("typeEvenement", static_cast<int>(e.typeEvenement()));
    v.entier("typeCalculateur", static_cast<int>(e.typeCalculateur()));
    v.entier("typeDefaut", e.typeDefaut());
    v.naturel("kmDefaut", e.kmDefaut());
    // The visitor handles the nested context itself: it calls champsContexte again, with a null
    // pointer meaning that the event has no such context.
    v.contexte("apparition", e.apparition());
    v.contexte("disparition", e.disparition());
}

// A line break and n blanks, copied in one piece of a size known when compiling.
template <int N> char* retour(char* p) {
    static constexpr std::string_view kRetour = "\n                                ";
    // A depth greater than the blanks of the literal stops the build instead of reading past its
    // end.
    static_assert(N + 1 <= static_cast<int>(kRetour.size()));
    std::memcpy(p, kRetour.data(), N + 1);
    return p + N + 1;
}

// JSON objects whose braces stand at Retrait, indented as dump(2) indents them at that depth, or
// on one line when Retrait is -1.
template <int Retrait> class VisiteurJson {
public:
    static constexpr bool kLigne = Retrait < 0;
    static constexpr int kSuivant = kLigne ? -1 : Retrait + 2;
    // With Retrait 4, the event's keys stand at 6, a context's brace closes at 6 and its keys
    // stand at 8, the elements of its lesVA at 10 and their keys at 12. In one-line mode -1 is
    // passed down, so nested objects stay on the line too.
    static constexpr int kElements = kLigne ? -1 : Retrait + 4;

    VisiteurJson(char*& p, EcrivainEvenements& ecrivain) : p(p), m_ecrivain(ecrivain) {}

    void ouvrir() {
        *p++ = '{';
        m_premier = true;
    }
    void fermer() {
        if constexpr (!kLigne)
            p = retour<Retrait>(p);
        *p++ = '}';
    }

    template <std::size_t N> void entier(const char (&nom)[N], long long v) {
        cle(nom);
        p = ecrireEntier(p, v);
    }
    template <std::size_t N> void naturel(const char (&nom)[N], unsigned long long v) {
        cle(nom);
        p = ecrireNaturel(p, v);
    }
    template <std::size_t N> void km(const char (&nom)[N], unsigned long v) { naturel(nom, v); }
    template <std::size_t N> void sev(const char (&nom)[N], unsigned char v) { naturel(nom, v); }
    template <std::size_t N> void booleen(const char (&nom)[N], bool v) {
        cle(nom);
        p = copier(p, v ? "true" : "false");
    }
    template <std::size_t N> void texte(const char (&nom)[N], std::string_view v) {
        cle(nom);
        p = ecrireChaineJson(p, v);
    }
    template <std::size_t N>
    void libelle(const char (&nom)[N], const Evenement::TextePartage& code) {
        cle(nom);
        p = copier(p, m_ecrivain.libelleRendu(code, true));
    }
    template <std::size_t N> void reel(const char (&nom)[N], float v) {
        cle(nom);
        p = ecrireReelJson(p, v);
    }
    template <std::size_t N>
    void variables(const char (&nom)[N], const ValeursContexte::TableauVA& lesVA) {
        cle(nom);
        // An empty table is written [] at once; the path below would put a line break between the
        // brackets.
        if (lesVA.empty()) {
            *p++ = '[';
            *p++ = ']';
            return;
        }
        *p++ = '[';
        bool premier = true;
        for (const VaJDD& va : lesVA) {
            if (!premier)
                *p++ = ',';
            premier = false;
            if constexpr (!kLigne)
                p = retour<kElements>(p);
            VisiteurJson<kElements> objet(p, m_ecrivain);
            objet.ouvrir();
            objet.naturel("typeVA", va.getTypeVA());
            // The key is written alone because hexa writes straight to the output; hexadecimal
            // digits need no escaping, so plain quotes around them are enough.
            objet.cle("octets");
            *p++ = '"';
            p = hexa(p, va);
            *p++ = '"';
            objet.fermer();
        }
        if constexpr (!kLigne)
            p = retour<Retrait + 2>(p);
        *p++ = ']';
    }
    template <std::size_t N> void contexte(const char (&nom)[N], const ValeursContexte* c) {
        cle(nom);
        // A missing context stays visible as null, so each event has the same keys whether or not
        // it has both contexts.
        if (c == nullptr) {
            std::memcpy(p, "null", 4);
            p += 4;
            return;
        }
        VisiteurJson<kSuivant> objet(p, m_ecrivain);
        objet.ouvrir();
        champsContexte(*c, objet);
        objet.fermer();
    }

    // Writes the comma due before every key but the first, then the key. N counts the literal's
    // final zero: "km" has N = 3 and two bytes are copied. Names are not escaped, so they must
    // hold no quote, backslash or control character.
    template <std::size_t N> void cle(const char (&nom)[N]) {
        if (!m_premier)
            *p++ = ',';
        m_premier = false;
        if constexpr (!kLigne)
            p = retour<Retrait + 2>(p);
        *p++ = '"';
        std::memcpy(p, nom, N - 1);
        p += N - 1;
        *p++ = '"';
        *p++ = ':';
        if constexpr (!kLigne)
            *p++ = ' ';
    }

private:
    // A reference to the caller's pointer: a nested visitor moves the same position, and the outer
    // one goes on right after it without anything being handed back.
    char*& p;
    EcrivainEvenements& m_ecrivain;
    bool m_premier = true;
};

} // namespace

// Quotes only a text holding a comma, a quote or a line break, and doubles its quotes: a"b (3
// bytes) becomes "a""b" (6 bytes). The worst case is 2n + 2 bytes, which the caller must provide.
// The text must not overlap the destination, since the output grows faster than the input is read.
char* ecrireCelluleCsv(char* p, std::string_view texte) {
    if (texte.find_first_of(",\"\r\n") == std::string_view::npos)
        return copier(p, texte);
    *p++ = '"';
    for (char c : texte) {
        if (c == '"')
            *p++ = '"';
        *p++ = c;
    }
    *p++ = '"';
    return p;
}

namespace {

// The cells of an event; a context the event does not have, and a value that was not captured,
// are empty cells. Numbers are written as in the JSON.
class VisiteurCsv {
public:
    VisiteurCsv(char*& p, EcrivainEvenements& ecrivain) : p(p), m_ecrivain(ecrivain) {}

    void entier(const char*, long long v) {
        cellule();
        p = ecrireEntier(p, v);
    }
    void naturel(const char*, unsigned long long v) {
        cellule();
        p = ecrireNaturel(p, v);
    }
    void km(const char*, unsigned long v) {
        // The separator goes out before the value is tested: an uncaptured value must still take
        // its column, or the cells after it would shift left.
        cellule();
        if (!m_absent && v != kKmNonCapte)
            p = ecrireNaturel(p, v);
    }
    void sev(const char*, unsigned char v) {
        cellule();
        if (!m_absent && v != kSevNonCapte)
            p = ecrireNaturel(p, v);
    }
    void texte(const char*, std::string_view v) {
        cellule();
        // Written, then quoted in place when it needs it.
        char* debut = p;
        // The search for characters to quote is made on the converted bytes, which are those that
        // the cell will hold.
        char* fin = ecrireUtf8(p, v);
        const std::string_view ecrit(debut, static_cast<std::size_t>(fin - debut));
        if (ecrit.find_first_of(",\"\r\n") == std::string_view::npos) {
            p = fin;
            return;
        }
        // The copy is needed: the opening quote lands on the first byte of the text, so quoting
        // straight from the buffer would read bytes already overwritten.
        const std::string copie(ecrit);
        p = ecrireCelluleCsv(debut, copie);
    }
    void libelle(const char*, const Evenement::TextePartage& code) {
        cellule();
        p = ecrireCelluleCsv(p, m_ecrivain.libelleRendu(code, false));
    }
    void reel(const char*, float v) {
        cellule();
        // A NaN equals nothing, so it passes this test and is written below as text.
        if (m_absent || v == kValeurNonCaptee)
            return;
        char* debut = p;
        p = ecrireReelJson(p, v);
        // A NaN or an infinity is the JSON string: its text without the quotes.
        if (*debut == '"') {
            // For a quoted string of 5 bytes, n is 3: the three inner bytes move one place left
            // and the end falls just after them. Source and destination overlap, hence memmove.
            const std::size_t n = static_cast<std::size_t>(p - debut) - 2;
            std::memmove(debut, debut + 1, n);
            p = debut + n;
        }
    }
    // All variables share one cell, as type:bytes separated by blanks: type 3 with 0A FF and type
    // 7 with 01 give "3:0AFF 7:01". No character used here calls for quoting.
    void variables(const char*, const ValeursContexte::TableauVA& lesVA) {
        cellule();
        if (m_absent)
            return;
        bool premier = true;
        for (const VaJDD& va : lesVA) {
            if (!premier)
                *p++ = ' ';
            premier = false;
            p = ecrireNaturel(p, va.getTypeVA());
            *p++ = ':';
            p = hexa(p, va);
        }
    }
    void contexte(const char*, const ValeursContexte* c) {
        static const ValeursContexte vide;
        // A missing context is walked through an empty one with m_absent set, so its eight fields
        // still write their separators and leave eight empty cells. The flag must be cleared
        // afterwards, or later cells would come out empty as well.
        m_absent = c == nullptr;
        champsContexte(c ? *c : vide, *this);
        m_absent = false;
    }

private:
    void cellule() {
        if (!m_premiere)
            *p++ = ',';
        m_premiere = false;
    }

    char*& p;
    EcrivainEvenements& m_ecrivain;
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
        // Only the names matter here: the context received is ignored, and a default one is walked
        // to reach every field, so the columns exist even when the event has no context.
        static const ValeursContexte modele;
        m_prefixe = std::string(cle) + ".";
        champsContexte(modele, *this);
        m_prefixe.clear();
    }

private:
    void colonne(const char* cle) {
        // An empty string stands for "first column", so the visitor must be given an empty one.
        if (!m_sortie.empty())
            m_sortie += ',';
        const std::string nom = m_prefixe + cle;
        // With the worst case of 2n + 2 bytes, this holds a column name of up to 63 characters,
        // prefix included.
        char texte[128];
        m_sortie.append(texte, ecrireCelluleCsv(texte, nom));
    }

    std::string& m_sortie;
    std::string m_prefixe;
};

// The shortest text of a float, "-" for the marker of a value not captured.
char* texteValeur(char* p, float valeur) {
    if (valeur == kValeurNonCaptee) {
        *p++ = '-';
        return p;
    }
    // std::to_chars ignores the locale, so the decimal separator is a point everywhere.
    return std::to_chars(p, p + kBorneNombre, valeur).ptr;
}

// One line for a context. fullCAN picks the layout: the fixed measurements without it, the list of
// variables with it; the kilometres are in both.
char* texteContexte(char* p, std::string_view nom, const ValeursContexte& c, bool fullCAN) {
    p = copier(p, "    ");
    p = copier(p, nom);
    p = copier(p, " km ");
    if (c.km() == kKmNonCapte)
        *p++ = '-';
    else
        p = ecrireNaturel(p, c.km());
    if (!fullCAN) {
        p = copier(p, "  battery ");
        p = texteValeur(p, c.tensionBatterie());
        p = copier(p, "  SEV ");
        if (c.donneesSEV() == kSevNonCapte)
            *p++ = '-';
        else
            p = ecrireNaturel(p, c.donneesSEV());
        p = copier(p, "  speed ");
        p = texteValeur(p, c.vitesseVehicule());
        p = copier(p, "  coolant ");
        p = texteValeur(p, c.tempEau());
        p = copier(p, "  outside ");
        p = texteValeur(p, c.tempExterieur());
        p = copier(p, "  engine ");
        p = texteValeur(p, c.regime());
    } else {
        for (const VaJDD& v : c.lesVA()) {
            p = copier(p, "  VA");
            p = ecrireNaturel(p, v.getTypeVA());
            *p++ = '=';
            // A variable with no bytes shows "-" here, while the JSON gives it an empty string.
            if (v.valeurVA())
                p = hexa(p, v);
            else
                *p++ = '-';
        }
    }
    *p++ = '\n';
    return p;
}

// Room for the variables alone; the fixed fields are within the flat allowance of borne. Each
// variable counts 128 bytes for its keys, indentation and type, plus two digits a byte: a 4-byte
// value counts 136.
std::size_t borneContexte(const ValeursContexte* c) {
    std::size_t n = 0;
    if (c)
        for (const VaJDD& va : c->lesVA())
            n += 128 + 2 * static_cast<std::size_t>(va.getNbOctetValeur());
    return n;
}

} // namespace

EnTeteExport EnTeteExport::de(const JddObj& jdd, bool charge) {
    return {charge, jdd.jddPlein(), jdd.kmTotal(), jdd.getGroupesPresents()};
}

EcrivainEvenements::Rendus EcrivainEvenements::rendre(const Evenement::TextePartage& code) {
    Rendus r;
    // A null code is rendered like an empty one. Both forms come from this single rendering, so
    // they cannot disagree.
    const std::string texte = rendreCodeAffichage(code ? *code : std::string());
    ajouterUtf8(r.texte, texte);
    ajouterChaineJson(r.json, texte);
    return r;
}

// Looks in three places, the quickest first: the slot of recent labels chosen by address, the
// shared store, then the writer's own map. The key is the address, not the text: equal codes held
// in two strings are rendered separately, and a code must stay alive while the writer is in use,
// or a new string at the same address would receive the old label.
const EcrivainEvenements::Rendus& EcrivainEvenements::rendus(const Evenement::TextePartage& code) {
    const std::string* cle = code.get();
    Recent& recent = m_recents[(reinterpret_cast<std::uintptr_t>(cle) >> 4) % kRecents];
    // The test on rendus comes first because an unused slot holds no rendering, and a null code
    // could otherwise match it.
    if (recent.rendus && recent.code == cle)
        return *recent.rendus;
    // A null code never goes to the shared store. When the store returns nothing, the writer's own
    // map takes over.
    const Rendus* r = m_partages && cle ? m_partages->trouver(code) : nullptr;
    if (!r) {
        auto [place, nouveau] = m_rendus.try_emplace(cle);
        if (nouveau)
            place->second = rendre(code);
        // The recent slots keep this pointer after the call, so the map must not move its elements
        // as it grows.
        r = &place->second;
    }
    recent = {cle, r};
    return *r;
}

const std::string& EcrivainEvenements::libelleRendu(const Evenement::TextePartage& code,
                                                    bool json) {
    const Rendus& r = rendus(code);
    return json ? r.json : r.texte;
}

// Upper bound of what one event takes in any form. Nothing checks the room later, so a new field,
// or a longer fixed text, must still fit in this sum.
std::size_t EcrivainEvenements::borne(const Evenement& e) {
    // The structure, the keys and the numbers take less than this in every form.
    std::size_t n = 4096;
    for (const std::string* t : {&e.vueCodeDefaut(), &e.vueCodeUCE(), &e.vueCodeDefautFormate(),
                                 &e.vueLibelleDefaut(), &e.vueLibelleUCE()})
        n += borneChaineJson(t->size());
    // A label is copied as rendered, or quoted for the CSV (its quotes doubled).
    n += 2 * rendus(e.libelleDefautPartage()).json.size() + 2;
    // The JSON form measures the label for every output; one of 40 bytes counts 82. Asking for it
    // here also renders the label, so the writing that follows finds it in the cache.
    n += 2 * rendus(e.libelleUCEPartage()).json.size() + 2;
    return n + borneContexte(e.apparition()) + borneContexte(e.disparition());
}

// Neither a comma nor a line break follows the object: the caller puts them between events, since
// only it knows which one is last.
void EcrivainEvenements::json(SortieFlux& sortie, const Evenement& e) {
    char* p = sortie.reserver(borne(e));
    p = copier(p, "    ");
    VisiteurJson<4> objet(p, *this);
    objet.ouvrir();
    champsEvenement(e, objet);
    objet.fermer();
    sortie.valider(p);
}

char* EcrivainEvenements::ecrireNdjson(char* p, std::string_view fichier,
                                       const EnTeteExport& entete, const Evenement& e) {
    VisiteurJson<-1> objet(p, *this);
    objet.ouvrir();
    // Without a file name the key is left out altogether, as when imprimer passes an empty one.
    if (!fichier.empty())
        objet.texte("fichier", fichier);
    objet.booleen("charge", entete.charge);
    objet.naturel("jddPlein", entete.jddPlein);
    objet.naturel("kmTotal", entete.kmTotal);
    objet.naturel("groupesPresents", entete.groupesPresents);
    champsEvenement(e, objet);
    objet.fermer();
    *p++ = '\n';
    return p;
}

void EcrivainEvenements::ndjson(SortieFlux& sortie, std::string_view fichier,
                                const EnTeteExport& entete, const Evenement& e) {
    // borne counts the event only, so the file name needs its own share.
    char* p = sortie.reserver(borne(e) + borneChaineJson(fichier.size()));
    sortie.valider(ecrireNdjson(p, fichier, entete, e));
}

// Appends to the string: it is grown to the bound, written in place, then cut at the real end.
// With 100 bytes present, a bound of 5000 and 900 written, it goes to 5100, then back to 1000.
void EcrivainEvenements::ndjson(std::string& sortie, std::string_view fichier,
                                const EnTeteExport& entete, const Evenement& e) {
    const std::size_t debut = sortie.size();
    sortie.resize(debut + borne(e) + borneChaineJson(fichier.size()));
    // The address is taken after the resize, which may have moved the characters.
    char* fin = ecrireNdjson(sortie.data() + debut, fichier, entete, e);
    sortie.resize(static_cast<std::size_t>(fin - sortie.data()));
}

void EcrivainEvenements::enteteCsv(SortieFlux& sortie) {
    std::string colonnes;
    VisiteurColonnes visiteur(colonnes);
    // A default event is enough, since the visitor uses the names and drops the values. Walking
    // the same function as the rows keeps the header in step with them.
    static const Evenement modele;
    champsEvenement(modele, visiteur);
    colonnes += '\n';
    sortie.ajouter(colonnes);
}

void EcrivainEvenements::csv(SortieFlux& sortie, const Evenement& e) {
    char* p = sortie.reserver(borne(e));
    VisiteurCsv visiteur(p, *this);
    champsEvenement(e, visiteur);
    *p++ = '\n';
    // The visitor moved p through its reference, so p is now the end of the row.
    sortie.valider(p);
}

// One line for the event, then one for each context it has. The numbering is the caller's;
// imprimer starts it at 1.
void EcrivainEvenements::texte(SortieFlux& sortie, std::size_t numero, const Evenement& e,
                               bool fullCAN) {
    char* p = sortie.reserver(borne(e));
    p = ecrireNaturel(p, numero);
    p = copier(p, ". ");
    if (!fullCAN) {
        p = copier(p, "LID ");
        p = ecrireEntier(p, e.numLID());
        p = copier(p, " abs ");
        p = ecrireEntier(p, e.numAbsolu());
        p = copier(p, " group ");
        // The group letter is the first byte of a database text: it may be no character.
        const char groupe = e.groupe();
        p = groupe ? ecrireUtf8(p, std::string_view(&groupe, 1)) : copier(p, "-");
        p = copier(p, " code ");
        p = ecrireUtf8(p, e.vueCodeDefaut());
    } else {
        p = copier(p, "unit ");
        p = ecrireUtf8(p, e.vueCodeUCE());
        p = copier(p, " (");
        // The rendered label is already UTF-8, so it is copied, whereas the raw database texts
        // around it are converted.
        p = copier(p, libelleRendu(e.libelleUCEPartage(), false));
        p = copier(p, ") code ");
        p = ecrireUtf8(p, e.vueCodeDefautFormate());
        p = copier(p, " [");
        p = ecrireUtf8(p, e.vueCodeDefaut());
        *p++ = ']';
    }
    p = copier(p, "  ");
    p = copier(p, e.typeEvenement() == Evenement::APPARITION    ? "appeared"
                  : e.typeEvenement() == Evenement::DISPARITION ? "disappeared"
                                                                : "undefined");
    p = copier(p, "  ");
    p = copier(p, libelleRendu(e.libelleDefautPartage(), false));
    *p++ = '\n';
    // Both names are 13 characters wide, so the values of the two lines start in the same column.
    if (e.apparition())
        p = texteContexte(p, "appearance   ", *e.apparition(), fullCAN);
    if (e.disparition())
        p = texteContexte(p, "disappearance", *e.disparition(), fullCAN);
    sortie.valider(p);
}
