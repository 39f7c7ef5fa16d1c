#pragma once

#include <helvo/Export.h>

#include <string>
#include <vector>

// The host's settings, as read from helvo.ini and overridden by the command line. One instance
// for the process; the library reads it through the INI classes and the platform libraries.
struct HELVO_EXPORT ReglagesHote {
    std::string fichierJdd;          // path of the fault-log file (TandorINI::jdd_FichierJdd)
    std::string fichierPrecedent;    // an earlier read of the same vehicle's log; empty: none
    std::string racineWindows = "/"; // where "c:\..." paths of the settings are mapped
    std::string baseDefauts;         // SQLite file of the classic fault table
    std::string baseFullCan;         // SQLite file of the FullCAN fault database
    std::string baseThesau;          // SQLite file of the family labels
    std::string nomTable;            // classic fault table (the automaton's table name)
    int attenteVerrou = 5000;        // ms to wait for a database another process has locked
    std::string dossierPhrases;      // folder of the dictionaries (one sub-folder per language)
    std::string langue = "fr";
    bool langueLue = false;      // a settings file gave [Langue] Langue
    int ordreUnites = 0;         // 1: unit before the number
    std::string fichierTrace;    // trace file; empty: time-stamped file in the state folder
    int tracesGardees = 200;     // time-stamped traces the state folder keeps; 0: all
    std::string fichierDebug;    // debug log; empty: off
    std::string fichierDebugIni; // debug.ini (section General, key ModeJDD)
    std::vector<std::string> satellites{"07", "2C", "08", "02", "1E", "84"};
    bool fullCAN = false;    // the log is in the FullCAN layout ([FullCan] Actif)
    std::string nomVehicule; // [FullCan] Vehicule
    std::string assoc;       // [FullCan] Association
    // A long classic log's records are decoded by a thread of their own while the load labels
    // them; off where every processor already has a log to load (the fleet's workers).
    bool decodageParallele = true;

    static ReglagesHote& instance();

    // Reads a helvo.ini file over these settings:
    //   [Journal]  Fichier, Precedent
    //   [Bases]    Defauts, FullCan, Thesau, Table, AttenteVerrou
    //   [Langue]   Langue, OrdreUnites, Dictionnaires
    //   [Fichiers] RacineWindows, Trace, Debug, DebugIni, TracesGardees
    //   [FullCan]  Satellites (unit codes in hexadecimal, separated by commas)
    // Paths written the Windows way are mapped under RacineWindows (cheminLocal); relative paths
    // are taken from the folder of the file. A missing file changes nothing and is not an error.
    // An unreadable or malformed file, an unknown key or a bad value gives false, a message
    // naming the file and the line, and leaves the settings unchanged.
    bool lireFichier(const std::string& chemin, std::string& erreur);

    // The language of the user's environment when nothing else names one: the first of
    // LC_ALL, LC_MESSAGES and LANG that is set and not empty gives "fr" when it starts with
    // "fr" and "en" otherwise; with none of them set, "fr".
    static std::string langueEnvironnement();
};
