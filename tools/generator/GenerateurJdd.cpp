#include <generator/GenerateurJdd.h>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <vector>

namespace {

// A small generator whose sequence is fixed by its seed (the standard distributions are not the
// same from one library to the next).
class Hasard {
public:
    explicit Hasard(std::uint64_t graine) : m_etat(graine * 0x9E3779B97F4A7C15ULL + 1) {}
    std::uint64_t suivant() {
        m_etat ^= m_etat >> 12;
        m_etat ^= m_etat << 25;
        m_etat ^= m_etat >> 27;
        return m_etat * 0x2545F4914F6CDD1DULL;
    }
    unsigned entier(unsigned n) { return n == 0 ? 0 : static_cast<unsigned>(suivant() % n); }
    double reel() { return static_cast<double>(suivant() >> 11) / 9007199254740992.0; }
    double entre(double a, double b) { return a + (b - a) * reel(); }

private:
    std::uint64_t m_etat;
};

struct Unite {
    std::uint8_t octet;
    const char* famille;
};
// The body computer first, then the satellites that its label search asks.
const Unite kUnites[] = {{0x12, "BSI"},    {0x07, "MOTEUR"}, {0x2C, "BVA"},  {0x08, "ABS"},
                         {0x02, "AIRBAG"}, {0x1E, "CLIM"},   {0x84, "RADIO"}};
constexpr std::size_t kNbUnites = std::size(kUnites);

struct DefautClassique {
    std::uint8_t lid, absolu;
    char groupe;
};

struct DefautFullCan {
    std::uint8_t typeCalculateur; // file byte
    std::uint16_t code;
    std::uint8_t octetUCE;
    std::size_t uniteLibelle; // index in kUnites of the unit whose table row labels it
    // The snapshot variables the unit logs with every occurrence of the fault, in order.
    std::vector<std::uint8_t> typesVA;
};

std::vector<DefautClassique> defautsClassiques(const ParametresGenerateur& p) {
    Hasard h(p.graineDefauts.value_or(p.graine));
    // Every key but (0, 0), which the fault table answers without a query, with no record.
    std::vector<std::uint32_t> cles(65535);
    for (std::uint32_t i = 0; i < cles.size(); ++i)
        cles[i] = i + 1;
    const unsigned n = std::min<unsigned>(p.nbDefauts, 65535);
    for (unsigned i = 0; i < n; ++i)
        std::swap(cles[i], cles[i + h.entier(static_cast<unsigned>(cles.size()) - i)]);
    std::vector<DefautClassique> defauts(n);
    for (unsigned i = 0; i < n; ++i)
        defauts[i] = {static_cast<std::uint8_t>(cles[i] >> 8),
                      static_cast<std::uint8_t>(cles[i] & 0xFF), static_cast<char>('A' + i % 6)};
    return defauts;
}

std::vector<DefautFullCan> defautsFullCan(const ParametresGenerateur& p) {
    Hasard h(p.graineDefauts.value_or(p.graine) ^ 0xF011CA9u);
    std::vector<DefautFullCan> defauts;
    // One code is one fault whatever its unit, so that a satellite search never meets a code
    // that another unit also labels.
    std::vector<bool> pris(65536, false);
    while (defauts.size() < p.nbDefauts && defauts.size() < pris.size()) {
        DefautFullCan d{};
        // Most faults are the body computer's own.
        std::size_t unite = h.reel() < 0.7 ? 0 : 1 + h.entier(kNbUnites - 1);
        d.code = static_cast<std::uint16_t>(h.entier(65536));
        if (pris[d.code])
            continue;
        pris[d.code] = true;
        // Letter units clear bits 5 and 6 of the unit byte, hexadecimal ones bit 6 only; the
        // units above read the same either way except 2C, which only logs hexadecimal codes.
        d.typeCalculateur =
            (kUnites[unite].octet == 0x2C) ? 0 : static_cast<std::uint8_t>(h.entier(2));
        d.octetUCE = kUnites[unite].octet;
        d.uniteLibelle = unite;
        if (unite == 0 && h.reel() < p.partSatellites)
            d.uniteLibelle = 1 + h.entier(kNbUnites - 1);
        defauts.push_back(d);
    }
    // A unit captures the same variables each time it logs one fault; drawn apart from the
    // faults themselves so that the codes and their units do not depend on it.
    Hasard t(p.graine ^ 0x7A5E5u);
    for (DefautFullCan& d : defauts) {
        const unsigned n = t.entier(9);
        for (unsigned i = 0; i < n; ++i)
            d.typesVA.push_back(static_cast<std::uint8_t>(1 + t.entier(16)));
    }
    return defauts;
}

std::vector<std::uint8_t> flottant(float f) {
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof f);
    std::memcpy(&bits, &f, sizeof f);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

ValeurEcrite valeur(std::uint8_t type, std::vector<std::uint8_t> octets) {
    return {type, std::move(octets)};
}

std::vector<std::uint8_t> mot(std::uint32_t v, int taille) {
    std::vector<std::uint8_t> o;
    for (int i = 0; i < taille; ++i)
        o.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return o;
}

// Four values in the order of the group, with the types a body computer uses for them; now and
// then a short context or a value that was not captured.
std::vector<ValeurEcrite> contexteClassique(Hasard& h, char groupe) {
    std::vector<ValeurEcrite> v;
    v.push_back(valeur(4, flottant(static_cast<float>(h.entre(11.0, 14.6)))));
    v.push_back(valeur(1, {static_cast<std::uint8_t>(h.entier(4))}));
    auto tempExt = [&] { return valeur(4, flottant(static_cast<float>(h.entre(-15, 40)))); };
    auto tempEau = [&] { return valeur(1, {static_cast<std::uint8_t>(60 + h.entier(50))}); };
    auto vitesse = [&] { return valeur(2, mot(h.entier(180), 2)); };
    auto regime = [&] { return valeur(3, mot(700 + h.entier(5000), 4)); };
    switch (groupe) {
    case 'A':
        v.push_back(tempExt());
        v.push_back(tempEau());
        break;
    case 'B':
        v.push_back(vitesse());
        v.push_back(regime());
        break;
    case 'C':
        v.push_back(tempExt());
        v.push_back(vitesse());
        break;
    case 'D':
        v.push_back(tempExt());
        v.push_back(regime());
        break;
    case 'E':
        v.push_back(tempEau());
        v.push_back(vitesse());
        break;
    default:
        v.push_back(tempEau());
        v.push_back(regime());
        break;
    }
    double r = h.reel();
    if (r < 0.03)
        v.resize(2);
    else if (r < 0.06)
        v[2] = valeur(1, {0xFF});
    return v;
}

// The values of one occurrence, for the variables of its fault.
std::vector<ValeurEcrite> contexteFullCan(Hasard& h, const std::vector<std::uint8_t>& types) {
    std::vector<ValeurEcrite> v;
    for (const std::uint8_t type : types) {
        if (type == 1 || (type >= 3 && type <= 5))
            v.push_back(valeur(type, flottant(static_cast<float>(h.entre(-20, 120)))));
        else if (type == 8)
            v.push_back(valeur(type, mot(h.entier(7000), 2)));
        else
            v.push_back(valeur(type, {static_cast<std::uint8_t>(h.entier(256))}));
    }
    return v;
}

// Index of the fault of a record: the first records go through every fault once, the others
// favour a few faults, as real logs do.
unsigned choisirDefaut(Hasard& h, unsigned rang, unsigned nbDefauts) {
    if (rang < nbDefauts)
        return rang;
    double u = h.reel();
    return std::min(nbDefauts - 1, static_cast<unsigned>(nbDefauts * u * u));
}

std::string hexa4(std::uint16_t code) {
    char texte[8];
    std::snprintf(texte, sizeof texte, "%04X", code);
    return texte;
}

std::string hexa2(unsigned octet) {
    char texte[4];
    std::snprintf(texte, sizeof texte, "%02X", octet & 0xFF);
    return texte;
}

class Base {
public:
    explicit Base(const std::string& fichier) {
        if (sqlite3_open(fichier.c_str(), &m_base) != SQLITE_OK)
            m_erreur = sqlite3_errmsg(m_base);
    }
    ~Base() {
        for (sqlite3_stmt* s : m_instructions)
            sqlite3_finalize(s);
        sqlite3_close(m_base);
    }
    bool ok() const { return m_erreur.empty(); }
    const std::string& erreur() const { return m_erreur; }

    void executer(const std::string& sql) {
        if (!ok())
            return;
        char* message = nullptr;
        if (sqlite3_exec(m_base, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
            m_erreur = message ? message : "SQLite error";
        sqlite3_free(message);
    }
    sqlite3_stmt* preparer(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (ok() && sqlite3_prepare_v2(m_base, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            m_erreur = sqlite3_errmsg(m_base);
        if (s)
            m_instructions.push_back(s);
        return s;
    }
    // Binds the texts to ?1, ?2, ... and runs the statement once.
    void inserer(sqlite3_stmt* s, std::initializer_list<std::string> valeurs) {
        if (!ok() || !s)
            return;
        int i = 1;
        for (const std::string& v : valeurs)
            sqlite3_bind_text(s, i++, v.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) != SQLITE_DONE)
            m_erreur = sqlite3_errmsg(m_base);
        sqlite3_reset(s);
    }

private:
    sqlite3* m_base = nullptr;
    std::string m_erreur;
    std::vector<sqlite3_stmt*> m_instructions;
};

std::string schema(const std::string& nomTable, std::string& erreur) {
    std::ifstream fichier(HELVO_SCHEMA_SQL);
    if (!fichier) {
        erreur = std::string("cannot read ") + HELVO_SCHEMA_SQL;
        return {};
    }
    std::stringstream texte;
    texte << fichier.rdbuf();
    std::string sql = texte.str();
    // The schema names the classic table after the sample one.
    const std::string modele = "JDD_DEFAUTS";
    for (std::size_t p = sql.find(modele); p != std::string::npos;
         p = sql.find(modele, p + nomTable.size()))
        sql.replace(p, modele.size(), nomTable);
    return sql;
}

} // namespace

std::string assocGeneree() {
    std::string assoc;
    for (const Unite& u : kUnites)
        assoc += std::string(u.famille) + ":NEW_VERSION|";
    return assoc;
}

DescriptionJdd genererJdd(const ParametresGenerateur& p) {
    DescriptionJdd d;
    d.fullCAN = p.fullCAN;
    Hasard h(p.graine * 31 + (p.fullCAN ? 7 : 3));
    const unsigned n = std::min(p.nbEnregistrements, 65535u);
    d.enregistrements.reserve(n);
    std::uint32_t km = 1000 + h.entier(20000);

    if (p.fullCAN) {
        const std::vector<DefautFullCan> defauts = defautsFullCan(p);
        for (unsigned i = 0; i < n && !defauts.empty(); ++i) {
            const DefautFullCan& f =
                defauts[choisirDefaut(h, i, static_cast<unsigned>(defauts.size()))];
            EnregistrementEcrit e;
            e.typeCalculateur = f.typeCalculateur;
            e.codeDefaut = f.code;
            e.octetUCE = f.octetUCE;
            e.genre = h.reel() < 0.6 ? 0 : 1;
            km += h.entier(40);
            e.km = km;
            e.valeurs = contexteFullCan(h, f.typesVA);
            d.enregistrements.push_back(std::move(e));
        }
    } else {
        const std::vector<DefautClassique> defauts = defautsClassiques(p);
        std::vector<unsigned> ouverts(defauts.size(), 0);
        for (unsigned i = 0; i < n && !defauts.empty(); ++i) {
            const unsigned k = choisirDefaut(h, i, static_cast<unsigned>(defauts.size()));
            const DefautClassique& f = defauts[k];
            EnregistrementEcrit e;
            e.numLID = f.lid;
            e.numAbsolu = f.absolu;
            // Close an open appearance about half the time; a few disappearances come alone.
            const double r = h.reel();
            if (ouverts[k] > 0 && r < 0.5) {
                e.genre = 1;
                --ouverts[k];
            } else if (ouverts[k] == 0 && r < 0.02) {
                e.genre = 1;
            } else {
                e.genre = 0;
                ++ouverts[k];
            }
            km += h.entier(40);
            e.km = km;
            e.valeurs = contexteClassique(h, f.groupe);
            d.enregistrements.push_back(std::move(e));
        }
    }
    d.kmTotal = km + 100;
    return d;
}

bool genererBase(const ParametresGenerateur& p, const std::string& fichier, std::string& erreur) {
    const std::string sql = schema(p.nomTable, erreur);
    if (sql.empty())
        return false;
    const std::string temporaire = fichier + ".tmp";
    std::remove(temporaire.c_str());
    {
        Base base(temporaire);
        base.executer(sql);
        base.executer("BEGIN");
        sqlite3_stmt* classique = base.preparer(
            "INSERT INTO \"" + p.nomTable +
            "\" (LID, NUM_ABSOLU, CODE_DEFAUT, FAMILLE, PHRASE, GROUPE) VALUES (?1, ?2, ?3, ?4, "
            "?5, ?6)");
        int rang = 0;
        for (const DefautClassique& f : defautsClassiques(p)) {
            char lid[8];
            std::snprintf(lid, sizeof lid, "0x%x", f.lid);
            ++rang;
            base.inserer(classique,
                         {lid, std::to_string(f.absolu), "G" + std::to_string(rang), "GENERE",
                          "@TGenerated fault " + std::to_string(rang), std::string(1, f.groupe)});
        }
        sqlite3_stmt* famille = base.preparer(
            "INSERT INTO FULLCAN_FAMILLE (VEHICULE, UCE, FAMILLE) VALUES (?1, ?2, ?3)");
        sqlite3_stmt* thesau =
            base.preparer("INSERT INTO FAMILLE_THESAU (FAMILLE, PHRASE) VALUES (?1, ?2)");
        for (const Unite& u : kUnites) {
            base.inserer(famille, {p.vehicule, hexa2(u.octet), u.famille});
            base.inserer(thesau, {u.famille, std::string("@TUnit ") + u.famille});
        }
        sqlite3_stmt* libelle =
            base.preparer("INSERT INTO FULLCAN_LIBELLE (VEHICULE, UCE, "
                          "CODE_DEFAUT, ECU, PHRASE) VALUES (?1, ?2, ?3, '', ?4)");
        for (const DefautFullCan& f : defautsFullCan(p))
            base.inserer(libelle, {p.vehicule, hexa2(kUnites[f.uniteLibelle].octet), hexa4(f.code),
                                   "@TGenerated FullCAN fault " + hexa4(f.code)});
        base.executer("COMMIT");
        if (!base.ok()) {
            erreur = temporaire + ": " + base.erreur();
            std::remove(temporaire.c_str());
            return false;
        }
    }
    if (std::rename(temporaire.c_str(), fichier.c_str()) != 0) {
        erreur = "cannot rename " + temporaire + " to " + fichier;
        std::remove(temporaire.c_str());
        return false;
    }
    return true;
}
