#pragma once

#include <helvo/Export.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

class CTable_48F;

// The read-only connection of the process to one SQLite file. The file is opened on the first
// query, every statement is prepared once and kept, and inside a read scope (PorteeLecture) the
// connection stays in one read transaction and keeps the result of every query it ran, so that
// the same statement with the same parameters is answered from memory for the rest of the run.
//
// A file that cannot be opened or read makes the queries fail; the failure is written to the
// debug stream once per run (every time outside a run). Once a file failed to be read in a run
// (locked past the wait, unreadable, damaged), the rest of the run's queries on it fail at once
// instead of waiting again. A file that vanished or was replaced is noticed at the start of the
// next run (at every query outside a run). A file on a read-only file system is opened as
// immutable, so that a database in WAL mode is read although its -shm file cannot be made.
//
// Not thread-safe: the library runs on the host's user-interface thread only.
class HELVO_EXPORT ConnexionSqlite {
public:
    // Values bound to ?1, ?2, ... in order. Texts are read during the call only.
    using Parametre = std::variant<std::string_view, long long>;

    // The connection for a file, made on the first request.
    static ConnexionSqlite& pour(const std::string& fichier);
    // Closes every connection and forgets what they kept.
    static void fermerToutes();
    // Statements actually run on a file since the start (answers from the cache not counted).
    static unsigned long nombreExecutions();
    // Queries that failed since the start (through executer). A caller that keeps an answer
    // for the rest of a run keeps only those that no failure touched: a failure may not last.
    static unsigned long nombreEchecs();
    // The last failure of a query: "database FILE: reason"; empty when none failed yet.
    static const std::string& derniereErreur();
    // How long a query waits for a file that another process has locked, in milliseconds
    // (5000 unless set); taken by the connections opened afterwards.
    static void attenteVerrou(int millisecondes);
    // The name to open a file with: the file itself, or an immutable URI of it when nothing can
    // change it (a read-only file system) and no write-ahead log waits beside it.
    static std::string nomOuverture(const std::string& fichier, bool supportLectureSeule);

    // Why a table cannot serve: its absence, a column of colonnes it lacks, or a file that
    // cannot be read (what SQLite says of it in detail).
    enum class Verification { OK, TABLE_ABSENTE, COLONNE_ABSENTE, ILLISIBLE };
    Verification verifierTable(const std::string& table, std::span<const char* const> colonnes,
                               std::string& detail);

    ~ConnexionSqlite();
    ConnexionSqlite(const ConnexionSqlite&) = delete;
    ConnexionSqlite& operator=(const ConnexionSqlite&) = delete;

    // Runs a query and gives its result, positioned on its first record. False when the file
    // cannot be read or the query fails; the result is then empty.
    bool executer(const std::string& sql, std::span<const Parametre> parametres,
                  CTable_48F& resultat);

    // For a query that finds the records of a key, sql (its parameters ?1, ?2, ... bound to
    // the key columns colonnesCle of the table, compared for equality): reads every record at
    // once with sqlTout, which gives the key columns in that order and then the columns of sql,
    // in the order sql gives the records of one key, and files each record under its key. For
    // the rest of the read run sql is then answered from memory, with the records it would give
    // or with none. Only inside a read run, when the table holds at most nbMax records and each
    // key column compares on every record as the query compares it (a text column compared
    // exactly or without case, an integer column); false otherwise, and sql runs as usual.
    bool precharger(const std::string& sql, const std::string& sqlTout, const std::string& table,
                    std::span<const char* const> colonnesCle, long long nbMax);

    // A record read by parcourir: the values of its key columns, the texts compared without case
    // folded to lower case as precharger files them, then the texts of the columns asked for
    // (empty for NULL and for a column the records lack). Both are read during the call only.
    // False stops the reading.
    using Visiteur = std::function<bool(std::span<const Parametre> cles,
                                        std::span<const std::string_view> valeurs)>;
    // Reads the table as precharger does, with the same conditions, and gives each record whose
    // keys are not NULL to visiteur instead of keeping it, in the order of sqlTout; of its other
    // columns, those of colonnesLues (at most 8), each found as CTable_48F::GetStringValueAt
    // finds it. One execution. False, after some records or none, when the records could not
    // all be given: the caller then keeps none of them.
    bool parcourir(const std::string& sqlTout, const std::string& table,
                   std::span<const char* const> colonnesCle,
                   std::span<const char* const> colonnesLues, long long nbMax,
                   const Visiteur& visiteur);

    const std::string& fichier() const;

private:
    friend class PorteeLecture;

    // What the connection holds (the open file, its prepared statements, the answers kept in
    // the run), defined with the implementation.
    struct Etat;

    explicit ConnexionSqlite(std::string fichier);
    // Start of the outermost read scope: frees the results the runs before kept.
    static void commencerLecture();
    // End of the outermost read scope: ends the transactions and drops the results kept (they
    // are freed when the next run starts).
    static void finirLecture();

    std::unique_ptr<Etat> m_etat;
};
