#pragma once

#include <helvo/Export.h>
#include <helvo/JddObj.h>

#include <string>

// One read of a vehicle's fault log, loaded from a file named apart from the settings' log file:
// the reads that a comparison puts side by side. The file is read exactly as the current log is,
// with the same settings (table, databases, layout, vehicle and association text); only the
// file differs. Under the debug INI file's simulated mode a classic load reads the simulated log,
// this one too.
class HELVO_EXPORT LectureJdd {
public:
    explicit LectureJdd(const std::string& nomTable);
    LectureJdd(const LectureJdd&) = delete;
    LectureJdd& operator=(const LectureJdd&) = delete;

    // Loads the file at chemin (a path as the settings hold it: a Windows-style one is mapped
    // under the Windows root). False when the file cannot be opened or is damaged; the journal
    // then holds nothing. A whole file of no record is a read all the same (a log just
    // cleared): true, with an empty journal.
    bool charger(const std::string& chemin, bool fullCAN, const std::string& nomVehicule,
                 const std::string& assoc);

    bool charge() const { return m_charge; }
    const JddObj& journal() const { return m_journal; }
    const std::string& chemin() const { return m_chemin; }

private:
    JddObj m_journal;
    std::string m_chemin;
    bool m_charge = false;
};
