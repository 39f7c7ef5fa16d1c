#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

// The options that `helvo` (run) and `helvo dump` share, as given on the command line. Empty
// strings and unset optionals leave the settings of helvo.ini as they are.
struct OptionsCommunes {
    std::string config;   // --config FILE: the host settings (default: $HELVO_CONFIG, ./helvo.ini)
    bool fullcan = false; // --fullcan
    std::string vehicule; // --vehicle NAME
    std::string assoc;    // --assoc TEXT
    std::string table;    // --table NAME: the classic fault table
    std::string db;       // --db FILE: one file for the three databases
    std::optional<std::string> langue; // --lang fr|en
    std::string debugLog;              // --debug-log FILE
    std::string fichierJdd;            // LOGFILE
    std::string precedent;             // --previous FILE: an earlier read to compare with

    // Options of the interactive run only.
    std::string zones[4]; // --zone1 .. --zone4 TEXT: the header zones
    std::string trace;    // --trace FILE
    std::string keys;     // --keys SCRIPT: key names separated by commas, or @FILE
    std::string screens;  // --screens DIR: where each awaited screen is written
};

// Exit codes of helvo.
constexpr int kSortieNormale = 0;
constexpr int kSortieUsage = 2;
constexpr int kSortieInstallation = 3;
// The run went to its end but met a failure on the way (a trace that could not be written, a
// database that could not be read), told after the screens.
constexpr int kSortieEchecExecution = 4;

// Adds --config, --fullcan, --vehicle, --assoc, --table, --db, --lang, --debug-log and the
// LOGFILE argument.
void ajouterOptionsCommunes(CLI::App& app, OptionsCommunes& options);
// The same options without LOGFILE.
void ajouterOptionsReglages(CLI::App& app, OptionsCommunes& options);
// Adds --zone1 to --zone4, --trace, --keys, --screens and --previous.
void ajouterOptionsRun(CLI::App& app, OptionsCommunes& options);

// Prepares the process for a command: reads the settings file, applies the command-line
// overrides to ReglagesHote, sets the unit order of the phrase library, loads the dictionaries,
// checks the debug INI file and opens the debug log (the debug stream is switched off when no
// log is named). Returns kSortieNormale, or kSortieInstallation with a message naming what is
// wrong.
int appliquerOptions(const OptionsCommunes& options, std::string& erreur);

// Sub-commands: each registers itself on the application; its callback runs the command and
// stores the exit code in codeSortieCommande(), which main returns.
void enregistrerDump(CLI::App& app, OptionsCommunes& options);
void enregistrerFleet(CLI::App& app, OptionsCommunes& options);
void enregistrerMklog(CLI::App& app);
void enregistrerRapport(CLI::App& app, OptionsCommunes& options);
void enregistrerCompare(CLI::App& app, OptionsCommunes& options);
std::optional<int>& codeSortieCommande();

// The four header zones: those of the command line, else "Helvo", the vehicle (or "FullCAN")
// and the log file's name; the settings applied.
void zonesParDefaut(const OptionsCommunes& options, std::string zones[4]);

// A CSV cell (RFC 4180): a text holding a comma, a quote or a line break is quoted, its quotes
// doubled.
std::string celluleCsv(const std::string& texte);

// Runs the fault-log automaton on the terminal (or on the key script) with the options applied.
int lancerAutomate(const OptionsCommunes& options);
