#include "Commandes.h"

#include <cstdio>

void enregistrerMklog(CLI::App& app) {
    CLI::App* mklog = app.add_subcommand("mklog", "write a fault-log file from a JSON description");
    mklog->allow_extras();
    mklog->callback([] {
        std::fputs("helvo mklog: not built yet\n", stderr);
        codeSortieCommande() = 1;
    });
}
