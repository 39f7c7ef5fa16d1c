// helvo: the host program of the fault-log feature.
#include "Commandes.h"

#include <cstdio>

#ifndef HELVO_VERSION
#define HELVO_VERSION "0"
#endif

int main(int argc, char** argv) {
    CLI::App app{"Fault log of the body computer: decode, label and browse it.", "helvo"};
    app.set_version_flag("--version", std::string("helvo ") + HELVO_VERSION);
    app.require_subcommand(0, 1);

    OptionsCommunes options;
    ajouterOptionsCommunes(app, options);
    ajouterOptionsRun(app, options);
    CLI::App* run = app.add_subcommand("run", "run the fault-log screens (the default)");
    ajouterOptionsCommunes(*run, options);
    ajouterOptionsRun(*run, options);
    enregistrerDump(app, options);
    enregistrerFleet(app, options);
    enregistrerMklog(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? kSortieNormale : kSortieUsage;
    }
    if (codeSortieCommande())
        return *codeSortieCommande();

    std::string erreur;
    if (int r = appliquerOptions(options, erreur); r != kSortieNormale) {
        std::fprintf(stderr, "helvo: %s\n", erreur.c_str());
        return r;
    }
    return lancerAutomate(options);
}
