#pragma once

#include "ResultatJournal.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

// Loads logs in worker processes, several at a time, and hands their results over in the
// order of the logs, whatever order they finish in. The library keeps its settings,
// connections, phrase book and debug stream in globals that one load at a time may use, so each
// worker is a process of its own, forked with the settings applied and the dictionaries loaded
// but no database open: the parent sends it paths over a pipe and reads a result back for each.
// At most two logs wait in each worker and at most eight times the number of workers are loaded
// but not yet handed over, so that memory depends on the workers, not on the number of logs.
class PoolChargement {
public:
    using Traitement = std::function<void(std::size_t index, ResultatJournal&& resultat)>;

    // evenements: the workers also write the events of each log as NDJSON lines.
    PoolChargement(unsigned nbTravailleurs, bool evenements);
    ~PoolChargement();
    PoolChargement(const PoolChargement&) = delete;
    PoolChargement& operator=(const PoolChargement&) = delete;

    // Loads every log and calls traiter with each result, in the order of journaux. A worker
    // that dies (a crash on a log) fails that log only: the logs it had not started go to a new
    // worker. False, with the reason, when no worker can be started.
    bool executer(const std::vector<std::string>& journaux, const Traitement& traiter,
                  std::string& erreur);

private:
    struct Travailleur;

    bool demarrer(Travailleur& t, std::string& erreur);
    void arreter();

    unsigned m_nbTravailleurs;
    bool m_evenements;
    std::vector<Travailleur> m_travailleurs;
    // The faults of the copies below, once each.
    FichesPartagees m_fiches;
    // One for each worker process started, in the order they started.
    std::vector<std::unique_ptr<RepertoireDefauts>> m_repertoires;
};
