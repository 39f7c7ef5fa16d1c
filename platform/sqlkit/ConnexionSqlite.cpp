#include <sqlkit/CTable_48F.h>
#include <sqlkit/ConnexionSqlite.h>
#include <sqlkit/PorteeLecture.h>
#include <sqlkit/SqlQuery.h>

#include <debugout/DebugStream.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <vector>

struct ConnexionSqlite::Etat {
    struct HachageTexte {
        using is_transparent = void;
        std::size_t operator()(std::string_view texte) const {
            return std::hash<std::string_view>{}(texte);
        }
    };
    struct Instruction {
        std::string sql;
        sqlite3_stmt* stmt = nullptr; // null: could not be prepared during this run
        std::shared_ptr<const std::vector<std::string>> colonnes;
        // The run whose results hold every record the statement can give (see precharger), and
        // how each key column compares: 'i' an integer, 'e' a text exactly, 'n' a text without
        // case (folded to lower case in the keys).
        unsigned long complet = 0;
        std::string genres;
        std::unordered_map<std::string, std::shared_ptr<const CTable_48F::Donnees>, HachageTexte,
                           std::equal_to<>>
            resultats;
    };

    explicit Etat(std::string fichier) : m_fichier(std::move(fichier)) {}
    ~Etat() { fermer(); }
    Etat(const Etat&) = delete;
    Etat& operator=(const Etat&) = delete;

    bool executerOuEchouer(const std::string& sql, std::span<const Parametre> parametres,
                           CTable_48F& resultat);
    // Makes sure the file is open (and, in a run, inside the run's transaction).
    bool pret();
    bool ouvrir();
    void fermer();
    bool identiteFichier(unsigned long long& dev, unsigned long long& ino) const;
    Instruction* instruction(const std::string& sql);
    bool lire(Instruction& instruction, std::span<const Parametre> parametres,
              CTable_48F::Donnees& donnees);
    bool lireTout(Instruction& instruction, const std::string& sqlTout, const std::string& table,
                  std::span<const char* const> colonnesCle, long long nbMax);
    // Reads every record of sqlTout, its key columns colonnesCle first, when the table holds at
    // most nbMax records and each key column compares on every record as a query compares it
    // (see precharger): gives accepter the statement and the number of records, then visiter
    // each record whose keys are not NULL, with the keys (texts compared without case folded);
    // genres tells how each key column compares. Stops at the first false of either. False,
    // after some records or none, when the records could not all be given.
    template <class Accepter, class Visiter>
    bool parcourirTout(const std::string& sqlTout, const std::string& table,
                       std::span<const char* const> colonnesCle, long long nbMax,
                       std::string& genres, Accepter&& accepter, Visiter&& visiter);
    // The answer of a statement whose records were all read (see precharger); false when the
    // parameters do not allow it and the statement must run.
    bool reponduSansRequete(const Instruction& instruction, std::span<const Parametre> parametres,
                            CTable_48F& resultat);
    // Writes a failure to the debug stream (the reason, then what it concerns) and keeps the
    // reason for derniereErreur.
    void signaler(const char* operation, const std::string& raison,
                  const std::string& complement = {});
    // Marks the file as unreadable for the rest of the run when rc is about the file rather
    // than the statement.
    void echecFichier(int rc);

    std::string m_fichier;
    sqlite3* m_base = nullptr;
    unsigned long long m_dev = 0;
    unsigned long long m_ino = 0;
    bool m_enTransaction = false;
    unsigned long m_lectureVerifiee = 0; // number of the run whose start was checked
    unsigned long m_lectureEnEchec = 0;  // number of the run in which the file failed
    std::string m_raison;                // of the last failure
    // A connection runs a handful of statements: a list searched in order costs less than
    // hashing the query text at every call.
    std::vector<std::unique_ptr<Instruction>> m_instructions;
    std::string m_cle; // key of the result sought, kept to reuse its room

    // The results kept by the runs that have ended, given back when the next run starts (see
    // finirLecture). Never destroyed, so that the end of the process does not free them either.
    using Resultats = decltype(Instruction::resultats);
    static std::vector<Resultats>& resultatsRendus() {
        static auto* rendus = new std::vector<Resultats>;
        return *rendus;
    }
};

namespace {

// The first map owns the connections; the others point into it. Two spellings of one path thus
// share a connection, and its address stays valid when a map grows.
struct Registre {
    // By the file's absolute path, and by the path as callers name it.
    std::unordered_map<std::string, std::unique_ptr<ConnexionSqlite>> parFichier;
    std::unordered_map<std::string, ConnexionSqlite*> parChemin;
    // The last path asked for, compared first so that repeated requests skip both maps.
    std::string dernierChemin;
    ConnexionSqlite* derniere = nullptr;
};

Registre& registre() {
    static Registre r;
    return r;
}

unsigned long s_executions = 0;
unsigned long s_echecs = 0;
std::string s_derniereErreur;
int s_attenteVerrou = 5000;

std::string cheminAbsolu(const std::string& fichier) {
    std::error_code erreur;
    // The weak form accepts a path whose last parts do not exist yet. On error the name is used as
    // given.
    std::filesystem::path chemin = std::filesystem::weakly_canonical(fichier, erreur);
    return erreur ? fichier : chemin.string();
}

// Key of a result in the run's cache: each value with its kind and, for texts, its length, so
// that no two lists of parameters give the same key.
void cleDe(std::span<const ConnexionSqlite::Parametre> parametres, std::string& cle) {
    // The text "abc" gives 's', the byte 3, then "abc". Without the lengths, ("a", "b") and ("ab",
    // "") could not be told apart.
    cle.clear();
    for (const ConnexionSqlite::Parametre& p : parametres) {
        if (const auto* texte = std::get_if<std::string_view>(&p)) {
            cle += 's';
            // The length in 7-bit groups, the high bit set on all but the last.
            std::size_t taille = texte->size();
            // A length of 200 gives two bytes: 0xC8 (the low 7 bits, 72, plus the high bit), then
            // 0x01.
            for (; taille >= 0x80; taille >>= 7)
                cle += static_cast<char>((taille & 0x7F) | 0x80);
            cle += static_cast<char>(taille);
            cle.append(*texte);
        } else {
            const long long entier = std::get<long long>(p);
            cle += 'i';
            cle.append(reinterpret_cast<const char*>(&entier), sizeof entier);
        }
    }
}

// The text of a column of the current record: null data for NULL.
std::string_view texteColonne(sqlite3_stmt* stmt, int colonne) {
    // The text is asked for before its byte count: this call may convert the value, and the count
    // must be that of the converted text.
    const auto* texte = reinterpret_cast<const char*>(sqlite3_column_text(stmt, colonne));
    if (!texte)
        return {};
    return {texte, static_cast<std::size_t>(sqlite3_column_bytes(stmt, colonne))};
}

// Appends the texts of the columns [debut, fin) of the current record; NULL reads as "".
void ajouterValeurs(sqlite3_stmt* stmt, int debut, int fin, std::vector<std::string>& valeurs) {
    for (int c = debut; c < fin; ++c) {
        const std::string_view texte = texteColonne(stmt, c);
        if (texte.data())
            valeurs.emplace_back(texte);
        else
            valeurs.emplace_back();
    }
}

// The names of the columns of a statement from the one given on.
std::shared_ptr<std::vector<std::string>> nomsColonnes(sqlite3_stmt* stmt, int debut) {
    auto noms = std::make_shared<std::vector<std::string>>();
    for (int c = debut; c < sqlite3_column_count(stmt); ++c) {
        // SQLite gives a null name when it runs out of memory.
        const char* nom = sqlite3_column_name(stmt, c);
        noms->emplace_back(nom ? nom : "");
    }
    return noms;
}

// The ASCII letters in lower case, as SQLite's NOCASE compares them.
void plier(std::string& texte) {
    for (char& c : texte)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

} // namespace

ConnexionSqlite& ConnexionSqlite::pour(const std::string& fichier) {
    Registre& r = registre();
    if (r.derniere && r.dernierChemin == fichier)
        return *r.derniere;
    // A reference to the map's slot: assigning it below also records the path, so the file system
    // is consulted once per spelling.
    ConnexionSqlite*& connexion = r.parChemin[fichier];
    if (!connexion) {
        std::string absolu = cheminAbsolu(fichier);
        std::unique_ptr<ConnexionSqlite>& unique = r.parFichier[absolu];
        if (!unique)
            unique.reset(new ConnexionSqlite(fichier));
        connexion = unique.get();
    }
    r.dernierChemin = fichier;
    r.derniere = connexion;
    return *connexion;
}

void ConnexionSqlite::fermerToutes() {
    Etat::resultatsRendus().clear();
    Registre& r = registre();
    r.derniere = nullptr;
    r.dernierChemin.clear();
    r.parChemin.clear();
    r.parFichier.clear();
}

unsigned long ConnexionSqlite::nombreExecutions() {
    return s_executions;
}

unsigned long ConnexionSqlite::nombreEchecs() {
    return s_echecs;
}

const std::string& ConnexionSqlite::derniereErreur() {
    return s_derniereErreur;
}

void ConnexionSqlite::attenteVerrou(int millisecondes) {
    s_attenteVerrou = millisecondes;
}

std::string ConnexionSqlite::nomOuverture(const std::string& fichier, bool supportLectureSeule) {
    // A name is always a file name here, never a URI that could change how it is opened.
    if (!supportLectureSeule)
        return fichier.rfind("file:", 0) == 0 ? "./" + fichier : fichier;
    // Pending pages of a write-ahead log would be ignored by an immutable open: such a file is
    // opened as usual, and SQLite reads it if it can.
    struct stat journal;
    if (::stat((fichier + "-wal").c_str(), &journal) == 0 && journal.st_size > 0)
        return fichier.rfind("file:", 0) == 0 ? "./" + fichier : fichier;
    // Every byte that could end the path or start an escape is escaped.
    static const char chiffres[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (char c : cheminAbsolu(fichier)) {
        const auto o = static_cast<unsigned char>(c);
        if (std::isalnum(o) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += chiffres[o >> 4];
            uri += chiffres[o & 0x0F];
        }
    }
    return uri + "?immutable=1";
}

ConnexionSqlite::ConnexionSqlite(std::string fichier)
    : m_etat(std::make_unique<Etat>(std::move(fichier))) {}

ConnexionSqlite::~ConnexionSqlite() = default;

const std::string& ConnexionSqlite::fichier() const {
    return m_etat->m_fichier;
}

bool ConnexionSqlite::executer(const std::string& sql, std::span<const Parametre> parametres,
                               CTable_48F& resultat) {
    if (m_etat->executerOuEchouer(sql, parametres, resultat))
        return true;
    ++s_echecs;
    s_derniereErreur = "database " + m_etat->m_fichier + ": " + m_etat->m_raison;
    return false;
}

bool ConnexionSqlite::Etat::executerOuEchouer(const std::string& sql,
                                              std::span<const Parametre> parametres,
                                              CTable_48F& resultat) {
    resultat.vider();
    if (PorteeLecture::active() && m_lectureEnEchec == PorteeLecture::numero())
        return false; // already failed in this run, and reported
    if (!pret())
        return false;
    Instruction* ins = instruction(sql);
    if (!ins)
        return false;
    const bool enLecture = PorteeLecture::active();
    if (enLecture && ins->complet == PorteeLecture::numero() &&
        reponduSansRequete(*ins, parametres, resultat))
        return true;
    if (enLecture) {
        cleDe(parametres, m_cle);
        auto trouve = ins->resultats.find(std::string_view(m_cle));
        if (trouve != ins->resultats.end()) {
            resultat.assigner(trouve->second);
            return true;
        }
    }
    auto donnees = std::make_shared<CTable_48F::Donnees>();
    if (!lire(*ins, parametres, *donnees))
        return false;
    if (enLecture)
        ins->resultats.emplace(m_cle, donnees);
    resultat.assigner(std::move(donnees));
    return true;
}

bool ConnexionSqlite::Etat::pret() {
    const bool enLecture = PorteeLecture::active();
    if (enLecture && m_lectureVerifiee == PorteeLecture::numero())
        return m_base != nullptr;
    if (enLecture)
        m_lectureVerifiee = PorteeLecture::numero();
    if (m_base) {
        // SQLite keeps reading a file that was removed or replaced under it; a new run must
        // see what the path names now.
        unsigned long long dev = 0, ino = 0;
        if (!identiteFichier(dev, ino) || dev != m_dev || ino != m_ino)
            fermer();
    }
    if (!m_base && !ouvrir())
        return false;
    if (enLecture && !m_enTransaction) {
        char* erreur = nullptr;
        if (sqlite3_exec(m_base, "BEGIN", nullptr, nullptr, &erreur) == SQLITE_OK)
            m_enTransaction = true;
        else
            signaler("pret", erreur ? erreur : "BEGIN");
        sqlite3_free(erreur);
    }
    return true;
}

bool ConnexionSqlite::Etat::ouvrir() {
    if (m_fichier.empty()) {
        // SQLite would open a private temporary database for an empty name.
        signaler("ouvrir", "aucun fichier de base nommé");
        return false;
    }
    struct statvfs support;
    const bool lectureSeule =
        ::statvfs(m_fichier.c_str(), &support) == 0 && (support.f_flag & ST_RDONLY) != 0;
    const std::string nom = nomOuverture(m_fichier, lectureSeule);
    // Connections, like the registry that holds them, belong to one thread at a time: SQLite need
    // not lock the connection at every call.
    const int rc = sqlite3_open_v2(nom.c_str(), &m_base,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX |
                                       (nom.rfind("file:", 0) == 0 ? SQLITE_OPEN_URI : 0),
                                   nullptr);
    if (rc != SQLITE_OK) {
        signaler("ouvrir", m_base ? sqlite3_errmsg(m_base) : sqlite3_errstr(rc));
        sqlite3_close_v2(m_base);
        m_base = nullptr;
        return false;
    }
    sqlite3_busy_timeout(m_base, s_attenteVerrou);
    identiteFichier(m_dev, m_ino);
    return true;
}

void ConnexionSqlite::Etat::fermer() {
    for (auto& ins : m_instructions)
        sqlite3_finalize(ins->stmt);
    m_instructions.clear();
    if (m_base)
        sqlite3_close_v2(m_base);
    m_base = nullptr;
    m_enTransaction = false;
}

bool ConnexionSqlite::Etat::identiteFichier(unsigned long long& dev,
                                            unsigned long long& ino) const {
    struct stat etat;
    if (::stat(m_fichier.c_str(), &etat) != 0)
        return false;
    dev = static_cast<unsigned long long>(etat.st_dev);
    ino = static_cast<unsigned long long>(etat.st_ino);
    return true;
}

ConnexionSqlite::Etat::Instruction* ConnexionSqlite::Etat::instruction(const std::string& sql) {
    for (auto it = m_instructions.begin(); it != m_instructions.end(); ++it) {
        if ((*it)->sql != sql)
            continue;
        if ((*it)->stmt)
            return it->get();
        if (PorteeLecture::active())
            return nullptr; // already failed in this run, and reported
        m_instructions.erase(it);
        break;
    }
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(m_base, sql.c_str(), static_cast<int>(sql.size()) + 1,
                                      SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK || !stmt) {
        signaler("preparer", sqlite3_errmsg(m_base), " : " + sql);
        echecFichier(rc);
        sqlite3_finalize(stmt);
        stmt = nullptr;
        if (!PorteeLecture::active())
            return nullptr;
    }
    m_instructions.push_back(std::make_unique<Instruction>());
    m_instructions.back()->sql = sql;
    m_instructions.back()->stmt = stmt;
    return stmt ? m_instructions.back().get() : nullptr;
}

bool ConnexionSqlite::Etat::lire(Instruction& ins, std::span<const Parametre> parametres,
                                 CTable_48F::Donnees& donnees) {
    sqlite3_stmt* stmt = ins.stmt;
    if (static_cast<int>(parametres.size()) != sqlite3_bind_parameter_count(stmt)) {
        signaler("executer", "nombre de paramètres incorrect",
                 " : " + std::string(sqlite3_sql(stmt)));
        return false;
    }
    for (std::size_t i = 0; i < parametres.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        if (const auto* texte = std::get_if<std::string_view>(&parametres[i])) {
            // A null pointer would bind NULL, not the empty text.
            const char* debut = texte->data() ? texte->data() : "";
            sqlite3_bind_text(stmt, index, debut, static_cast<int>(texte->size()), SQLITE_STATIC);
        } else {
            sqlite3_bind_int64(stmt, index, std::get<long long>(parametres[i]));
        }
    }
    int rc = sqlite3_step(stmt);
    const int nbColonnes = sqlite3_column_count(stmt);
    if (!ins.colonnes || static_cast<int>(ins.colonnes->size()) != nbColonnes)
        ins.colonnes = nomsColonnes(stmt, 0);
    donnees.colonnes = ins.colonnes;
    while (rc == SQLITE_ROW) {
        ajouterValeurs(stmt, 0, nbColonnes, donnees.valeurs);
        ++donnees.nbEnregistrements;
        rc = sqlite3_step(stmt);
    }
    ++s_executions;
    const bool ok = rc == SQLITE_DONE;
    if (!ok) {
        signaler("executer", sqlite3_errmsg(m_base));
        echecFichier(rc);
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!ok) {
        donnees.valeurs.clear();
        donnees.nbEnregistrements = 0;
    }
    return ok;
}

bool ConnexionSqlite::precharger(const std::string& sql, const std::string& sqlTout,
                                 const std::string& table, std::span<const char* const> colonnesCle,
                                 long long nbMax) {
    if (!PorteeLecture::active() || !SqlQuery::estIdentifiant(table) || colonnesCle.empty() ||
        colonnesCle.size() > 8 || !m_etat->pret())
        return false;
    Etat::Instruction* ins = m_etat->instruction(sql);
    if (!ins)
        return false;
    if (ins->complet == PorteeLecture::numero())
        return true;
    if (!m_etat->lireTout(*ins, sqlTout, table, colonnesCle, nbMax))
        return false;
    ins->complet = PorteeLecture::numero();
    return true;
}

namespace {

// Whether a declared column type gives the column text or integer affinity, by the rules
// SQLite applies to the type's name.
bool contient(std::string_view type, std::string_view mot) {
    // Only the declared type is put in upper case, so the word sought must be given in upper case.
    return std::search(type.begin(), type.end(), mot.begin(), mot.end(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == b;
           }) != type.end();
}
bool affiniteEntiere(std::string_view type) {
    return contient(type, "INT");
}
// INT is looked for first, as in SQLite: a type named CHARINT has integer affinity although it
// contains CHAR.
bool affiniteTexte(std::string_view type) {
    return !affiniteEntiere(type) &&
           (contient(type, "CHAR") || contient(type, "CLOB") || contient(type, "TEXT"));
}
// A null name equals nothing, not even another null.
bool memeNom(const char* a, const char* b) {
    return a && b && sqlite3_stricmp(a, b) == 0;
}

// A statement prepared for one use.
struct Instant {
    sqlite3_stmt* stmt = nullptr;
    Instant(sqlite3* base, const std::string& sql) {
        if (sqlite3_prepare_v2(base, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            // Finalizing a null statement does nothing, so the destructor works after a failed
            // preparation too.
            sqlite3_finalize(stmt);
            stmt = nullptr;
        }
    }
    ~Instant() { sqlite3_finalize(stmt); }
    Instant(const Instant&) = delete;
    Instant& operator=(const Instant&) = delete;
};

} // namespace

template <class Accepter, class Visiter>
bool ConnexionSqlite::Etat::parcourirTout(const std::string& sqlTout, const std::string& table,
                                          std::span<const char* const> colonnesCle, long long nbMax,
                                          std::string& genres, Accepter&& accepter,
                                          Visiter&& visiter) {
    // Each key column must compare on every record as the query compares it: a text compared
    // exactly ('e') or without case ('n', NOCASE folds the ASCII letters only), or an integer
    // ('i').
    genres.clear();
    for (const char* colonne : colonnesCle) {
        const char* type = nullptr;
        const char* collation = nullptr;
        if (sqlite3_table_column_metadata(m_base, nullptr, table.c_str(), colonne, &type,
                                          &collation, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        const std::string_view declare = type ? type : "";
        if (affiniteEntiere(declare))
            genres += 'i';
        else if (affiniteTexte(declare) && memeNom(collation, "BINARY"))
            genres += 'e';
        else if (affiniteTexte(declare) && memeNom(collation, "NOCASE"))
            genres += 'n';
        else
            return false;
    }

    long long nbEnregistrements = 0;
    {
        Instant compte(m_base, "SELECT count(*) FROM " + SqlQuery::citerIdentifiant(table));
        if (!compte.stmt || sqlite3_step(compte.stmt) != SQLITE_ROW)
            return false;
        nbEnregistrements = sqlite3_column_int64(compte.stmt, 0);
        if (nbEnregistrements > nbMax)
            return false;
    }
    Instant tout(m_base, sqlTout);
    if (!tout.stmt)
        return false;
    const int nbCles = static_cast<int>(colonnesCle.size());
    if (sqlite3_column_count(tout.stmt) <= nbCles)
        return false;
    for (int c = 0; c < nbCles; ++c)
        if (!memeNom(sqlite3_column_name(tout.stmt, c), colonnesCle[static_cast<std::size_t>(c)]))
            return false;
    if (!accepter(tout.stmt, nbEnregistrements))
        return false;
    ++s_executions;

    std::vector<std::string> textes(colonnesCle.size());
    std::vector<Parametre> parametres(colonnesCle.size());
    int rc;
    while ((rc = sqlite3_step(tout.stmt)) == SQLITE_ROW) {
        bool nul = false;
        for (int c = 0; c < nbCles; ++c) {
            const int genre = sqlite3_column_type(tout.stmt, c);
            const auto i = static_cast<std::size_t>(c);
            // NULL equals nothing: such a record is never found.
            if (genre == SQLITE_NULL) {
                nul = true;
                break;
            }
            // Any other kind of value would compare in ways not reproduced here.
            if (genres[i] == 'i') {
                if (genre != SQLITE_INTEGER)
                    return false;
                parametres[i] = static_cast<long long>(sqlite3_column_int64(tout.stmt, c));
                continue;
            }
            if (genre != SQLITE_TEXT)
                return false;
            textes[i].assign(texteColonne(tout.stmt, c));
            if (genres[i] == 'n')
                plier(textes[i]);
            parametres[i] = std::string_view(textes[i]);
        }
        if (!nul && !visiter(tout.stmt, std::span<const Parametre>(parametres)))
            return false;
    }
    return rc == SQLITE_DONE;
}

bool ConnexionSqlite::Etat::lireTout(Instruction& ins, const std::string& sqlTout,
                                     const std::string& table,
                                     std::span<const char* const> colonnesCle, long long nbMax) {
    const int nbCles = static_cast<int>(colonnesCle.size());
    std::shared_ptr<const std::vector<std::string>> colonnes;
    int nbColonnes = 0;
    decltype(ins.resultats) parCle;
    std::string cle;
    std::string genres;
    auto accepter = [&](sqlite3_stmt* stmt, long long nbEnregistrements) {
        colonnes = nomsColonnes(stmt, nbCles);
        if (ins.colonnes && *ins.colonnes != *colonnes)
            return false;
        nbColonnes = static_cast<int>(colonnes->size());
        parCle.reserve(static_cast<std::size_t>(nbEnregistrements));
        return true;
    };
    auto visiter = [&](sqlite3_stmt* stmt, std::span<const Parametre> cles) {
        cleDe(cles, cle);
        auto [place, nouvelle] = parCle.try_emplace(cle);
        if (nouvelle) {
            auto faites = std::make_shared<CTable_48F::Donnees>();
            faites->colonnes = colonnes;
            faites->valeurs.reserve(static_cast<std::size_t>(nbColonnes));
            place->second = std::move(faites);
        }
        // Made just above, not const: the results are handed out only once complete.
        auto* donnees = const_cast<CTable_48F::Donnees*>(place->second.get());
        ajouterValeurs(stmt, nbCles, nbCles + nbColonnes, donnees->valeurs);
        ++donnees->nbEnregistrements;
        return true;
    };
    if (!parcourirTout(sqlTout, table, colonnesCle, nbMax, genres, accepter, visiter))
        return false;
    ins.colonnes = colonnes;
    ins.genres = genres;
    ins.resultats.swap(parCle);
    return true;
}

bool ConnexionSqlite::parcourir(const std::string& sqlTout, const std::string& table,
                                std::span<const char* const> colonnesCle,
                                std::span<const char* const> colonnesLues, long long nbMax,
                                const Visiteur& visiteur) {
    constexpr std::size_t kMax = 8;
    if (!PorteeLecture::active() || !SqlQuery::estIdentifiant(table) || colonnesCle.empty() ||
        colonnesCle.size() > kMax || colonnesLues.size() > kMax || !m_etat->pret())
        return false;
    const int nbCles = static_cast<int>(colonnesCle.size());
    int positions[kMax];
    std::string_view valeurs[kMax];
    std::string genres;
    auto accepter = [&](sqlite3_stmt* stmt, long long) {
        const auto noms = nomsColonnes(stmt, nbCles);
        for (std::size_t i = 0; i < colonnesLues.size(); ++i) {
            const int position = CTable_48F::positionColonne(*noms, colonnesLues[i]);
            positions[i] = position < 0 ? -1 : nbCles + position;
        }
        return true;
    };
    auto visiter = [&](sqlite3_stmt* stmt, std::span<const Parametre> cles) {
        for (std::size_t i = 0; i < colonnesLues.size(); ++i)
            valeurs[i] = positions[i] < 0 ? std::string_view() : texteColonne(stmt, positions[i]);
        return visiteur(cles, std::span<const std::string_view>(valeurs, colonnesLues.size()));
    };
    return m_etat->parcourirTout(sqlTout, table, colonnesCle, nbMax, genres, accepter, visiter);
}

bool ConnexionSqlite::Etat::reponduSansRequete(const Instruction& ins,
                                               std::span<const Parametre> parametres,
                                               CTable_48F& resultat) {
    // A parameter of another kind than its column compares in ways the keys do not reproduce:
    // the query then runs.
    std::string textes[8];
    Parametre cles[8];
    if (ins.genres.size() != parametres.size() || parametres.size() > std::size(cles))
        return false;
    for (std::size_t i = 0; i < parametres.size(); ++i) {
        const auto* texte = std::get_if<std::string_view>(&parametres[i]);
        if ((ins.genres[i] == 'i') != (texte == nullptr))
            return false;
        cles[i] = parametres[i];
        if (ins.genres[i] == 'n') {
            textes[i].assign(*texte);
            plier(textes[i]);
            cles[i] = std::string_view(textes[i]);
        }
    }
    cleDe(std::span<const Parametre>(cles, parametres.size()), m_cle);
    auto trouve = ins.resultats.find(std::string_view(m_cle));
    if (trouve != ins.resultats.end()) {
        resultat.assigner(trouve->second);
    } else {
        // Every record was read: none is filed under these parameters.
        auto aucun = std::make_shared<CTable_48F::Donnees>();
        aucun->colonnes = ins.colonnes;
        resultat.assigner(std::move(aucun));
    }
    return true;
}

void ConnexionSqlite::Etat::signaler(const char* operation, const std::string& raison,
                                     const std::string& complement) {
    m_raison = raison;
    DebugStream::acqFlux("sqlkit\\ConnexionSqlite")
        << "ConnexionSqlite::" << operation << " : " << m_fichier << " : " << raison << complement
        << std::endl;
}

void ConnexionSqlite::Etat::echecFichier(int rc) {
    // SQLITE_ERROR is the statement's own fault (an unknown table or column); every other code
    // comes from the file: locked, unreadable, damaged.
    if (PorteeLecture::active() && (rc & 0xFF) != SQLITE_ERROR)
        m_lectureEnEchec = PorteeLecture::numero();
}

ConnexionSqlite::Verification ConnexionSqlite::verifierTable(const std::string& table,
                                                             std::span<const char* const> colonnes,
                                                             std::string& detail) {
    Etat& e = *m_etat;
    detail.clear();
    if (!e.pret()) {
        detail = e.m_raison;
        return Verification::ILLISIBLE;
    }
    // The columns as a query sees them, a view's as well as a table's. SQLITE_ERROR says the
    // table does not exist; any other failure that the schema could not be read.
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT * FROM " + SqlQuery::citerIdentifiant(table) + " LIMIT 0";
    const int rc = sqlite3_prepare_v2(e.m_base, sql.c_str(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        if ((rc & 0xFF) == SQLITE_ERROR)
            return Verification::TABLE_ABSENTE;
        detail = sqlite3_errmsg(e.m_base);
        return Verification::ILLISIBLE;
    }
    Verification verdict = Verification::OK;
    for (const char* colonne : colonnes) {
        bool trouvee = false;
        for (int c = 0; c < sqlite3_column_count(stmt) && !trouvee; ++c)
            trouvee = memeNom(sqlite3_column_name(stmt, c), colonne);
        if (!trouvee) {
            detail = colonne;
            verdict = Verification::COLONNE_ABSENTE;
            break;
        }
    }
    sqlite3_finalize(stmt);
    return verdict;
}

void ConnexionSqlite::finirLecture() {
    for (auto& [chemin, connexion] : registre().parFichier) {
        Etat& e = *connexion->m_etat;
        if (e.m_enTransaction) {
            sqlite3_exec(e.m_base, "COMMIT", nullptr, nullptr, nullptr);
            e.m_enTransaction = false;
        }
        auto& instructions = e.m_instructions;
        std::erase_if(instructions, [](const auto& ins) { return !ins->stmt; });
        // Freeing the records of a whole table, read at once, takes a millisecond at the end of
        // the load that ends the run: they are set aside, and freed when the next run starts. A
        // command that loads once ends first, and gives all its memory back at once.
        for (auto& ins : instructions) {
            if (!ins->resultats.empty())
                Etat::resultatsRendus().push_back(std::move(ins->resultats));
            ins->resultats.clear();
        }
    }
}

void ConnexionSqlite::commencerLecture() {
    Etat::resultatsRendus().clear();
}
