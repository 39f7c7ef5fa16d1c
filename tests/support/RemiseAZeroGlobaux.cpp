/*
 * Puts the process-wide singletons back to a starting state, so that settings, messages or traces
 * left by one test do not carry over to the next. A running terminal session and an open trace are
 * ended before the rest of their state is replaced.
 */
#include "RemiseAZeroGlobaux.h"

#include <debugout/DebugStream.h>
#include <debugout/EchecsExecution.h>
#include <phrasebook/PhraseBook.h>
#include <screenbase/SCREENBASE_GlobalExternalData.h>
#include <sqlkit/ConnexionSqlite.h>
#include <term/SessionTerminal.h>
#include <tracerec/TraceRecorder.h>
#include <utilkit/ReglagesHote.h>
#include <win/FileMessages.h>

void RemiseAZeroGlobaux::remettre() {
    SessionTerminal& session = SessionTerminal::instance();
    if (session.active())
        session.arreter();
    FileMessages::instance().vider();
    TraceRecorder& trace = TraceRecorder::instance();
    if (trace.ouvert())
        trace.abandonner();
    trace.fichier({});
    trace.garder(TraceRecorder::kGardeesParDefaut);
    EchecsExecution::instance().vider();
    ConnexionSqlite::fermerToutes();
    ReglagesHote::instance() = ReglagesHote{};
    // Must follow the settings reset: placed before it, this would pass on the lock wait left by
    // the previous test.
    ConnexionSqlite::attenteVerrou(ReglagesHote::instance().attenteVerrou);
    PHRASEBOOK_GlobalExternalData::gObj() = PHRASEBOOK_GlobalExternalData{};
    oublierDictionnaires();
    SCREENBASE_GlobalExternalData::gObj() = SCREENBASE_GlobalExternalData{};
    DebugStream::reinitialiser();
}
