#pragma once

#include <tracerec/CacheTextes.h>
#include <tracerec/TamponTrace.h>

#include <nlohmann/json_fwd.hpp>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The diagnostic trace of a run: one JSON document written to a temporary file beside the final
// one, and renamed when the log item that opened it is complete, so that a run that dies never
// leaves a partial trace under the final name. A name given that leads elsewhere (a symbolic
// link, a device such as /dev/null, a FIFO) is written into instead (SortieNommee). Fault items are
// streamed out one by one. A trace without a name given goes to the user's state folder under a
// time-stamped name that no other run takes, and the folder keeps the newest of those only. A
// document that cannot be written is a failure of the run (EchecsExecution).
class TraceRecorder {
public:
    static TraceRecorder& instance();

    // The file of the next document, replaced if it exists; empty: a time-stamped file under
    // the user's state folder ($XDG_STATE_HOME/helvo, or ~/.local/state/helvo),
    // trace-YYYYMMDD-HHMMSS-NNN.json, NNN the first number free for that second.
    void fichier(const std::string& chemin) { m_fichierDemande = chemin; }
    // How many time-stamped traces the state folder keeps, the newest ones, once a new one is
    // complete; 0 keeps them all.
    void garder(std::size_t nombre) { m_garder = nombre; }
    static constexpr std::size_t kGardeesParDefaut = 200;
    // The final name of the last document opened (of a time-stamped one, once complete).
    const std::string& dernierFichier() const { return m_fichier; }
    bool ouvert() const { return m_flux != nullptr; }
    // The last failure to open or write the trace, for the host to report.
    const std::string& erreur() const { return m_erreur; }

    // Starts a document with the log item; a document still open is completed first.
    void ouvrir(const nlohmann::json& journal);
    // Appends one fault item, given as its JSON text, to the open document.
    void ajouterDefaut(const std::string& defautJson);
    // The output of the open document, for an item that writes its JSON text straight into it:
    // call debutDefaut, append the item to what it returns, then call finDefaut. Only while
    // ouvert().
    TamponTrace& debutDefaut();
    void finDefaut();
    // Text buffers that keep their room from one item to the next, so that a long log is
    // traced without an allocation per item. A buffer taken is given back empty or not.
    TamponTrace prendreTampon();
    void rendreTampon(TamponTrace&& tampon);
    // The text of a display code as the screens show it, as a JSON string, remembered for the
    // open document (the same labels come back for every event of a fault). The text given is
    // valid until the next call of rendu or libelle.
    std::string_view rendu(const std::string& code);
    // The members of a fault label that follow its dictionary type, as JSON text: the code and
    // its rendering (,"reference":"@P3126-DIAGPH","texte":"..."} ). Remembered as rendu is.
    std::string_view libelle(std::string_view code);
    // A text as a JSON string.
    static std::string texteJson(const std::string& texte);
    // The text of a display code as the screens show it, as a JSON string, not remembered.
    static std::string renduJson(const std::string& code);
    // Writes the end of the document and renames it to its final name.
    void terminer();
    // Drops the open document (its temporary file is removed), as after a fatal error.
    void abandonner();
    // Name of the temporary file of the open document (empty when none), for signal handlers.
    const char* fichierTemporaire() const { return m_temporaire.c_str(); }

    // The folder of the time-stamped traces.
    static std::string dossierParDefaut();

private:
    // Records the failure of the document: the debug log, and the run's failures.
    void echouer(std::string message);
    TraceRecorder() = default;
    // Hands what the output holds to the file.
    void vider();
    // Drops what served the document that ended.
    void liberer();
    std::string m_fichierDemande;
    std::string m_fichier;
    // A time-stamped document: its name without the number and .json; empty for a named one.
    std::string m_base;
    std::size_t m_garder = kGardeesParDefaut;
    std::string m_temporaire;
    // The document is written into the name given (no temporary file, no rename).
    bool m_dedans = false;
    std::string m_erreur;
    std::FILE* m_flux = nullptr;
    unsigned long m_nbDefauts = 0;
    // The document is written in large blocks; a block that does not reach the file fails the
    // document when it completes (the cause is kept here).
    TamponTrace m_sortie;
    int m_erreurEcriture = 0;
    // The renderings remembered for the open document. Bounded, yet large enough for the labels
    // of the thousands of faults a long log may hold: past the bound everything is forgotten,
    // and a log that keeps crossing it renders every label anew.
    static constexpr std::size_t kMaxRendus = 16384;
    CacheTextes m_rendus{kMaxRendus};
    CacheTextes m_libelles{kMaxRendus};
    std::vector<TamponTrace> m_tampons;
};
