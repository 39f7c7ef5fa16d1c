#include "Commandes.h"

#include <cstdio>

void enregistrerDump(CLI::App& app, OptionsCommunes&) {
    CLI::App* dump = app.add_subcommand("dump", "decode and label a fault log, print it as JSON");
    dump->allow_extras();
    dump->callback([] {
        std::fputs("helvo dump: not built yet\n", stderr);
        codeSortieCommande() = 1;
    });
}
