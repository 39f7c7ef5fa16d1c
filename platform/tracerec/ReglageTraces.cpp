#include <tracerec/ReglageTraces.h>
#include <tracerec/TraceRecorder.h>

void reglerTraces(const std::string& fichier, std::size_t gardees) {
    TraceRecorder& traces = TraceRecorder::instance();
    traces.fichier(fichier);
    traces.garder(gardees);
}
