#pragma once

#include <helvo/Export.h>

#include <cstddef>
#include <string>

// For a host, before it runs the feature: the file of the next trace, replaced if it exists
// (empty: a time-stamped file under the user's state folder), and how many time-stamped traces
// that folder keeps, the newest ones (0 keeps them all). The recorder itself stays inside the
// library; see TraceRecorder::fichier and TraceRecorder::garder.
HELVO_EXPORT void reglerTraces(const std::string& fichier, std::size_t gardees);
