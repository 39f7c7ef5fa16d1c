/*
 * Counts nested scopes so that only the outermost one starts and ends a run.
 */
#include <sqlkit/ConnexionSqlite.h>
#include <sqlkit/PorteeLecture.h>

PorteeLecture::PorteeLecture() {
    if (s_profondeur++ == 0) {
        ++s_numero;
        ConnexionSqlite::commencerLecture();
    }
}

PorteeLecture::~PorteeLecture() {
    if (--s_profondeur == 0)
        ConnexionSqlite::finirLecture();
}
