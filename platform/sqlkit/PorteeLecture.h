#pragma once

// One read run over the databases, for as long as the object lives: every connection used in it
// reads inside one transaction (SQLite then takes its file lock once instead of at every
// statement) and answers a repeated query from memory. The file reader opens one around a load.
// Scopes nest; the run ends with the outermost one.
class PorteeLecture {
public:
    PorteeLecture();
    ~PorteeLecture();
    PorteeLecture(const PorteeLecture&) = delete;
    PorteeLecture& operator=(const PorteeLecture&) = delete;

    static bool active() { return s_profondeur > 0; }
    // Number of the current run (of the last one outside a run); starts at 1.
    static unsigned long numero() { return s_numero; }

private:
    static inline int s_profondeur = 0;
    static inline unsigned long s_numero = 0;
};
