// helvo: the host program of the fault-log feature.
#include "Commandes.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#ifndef HELVO_VERSION
#define HELVO_VERSION "0"
#endif

namespace {

// A program started with standard input, output or error closed would hand that number to the
// first file it opens (the debug log, a database), and what is printed for the user would land
// in that file. /dev/null takes each closed one first.
void ouvrirFluxStandard() {
    for (int fd = 0; fd <= 2; ++fd) {
        // The lower numbers are open by now, so /dev/null gets this one.
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF)
            ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    }
}

} // namespace

int main(int argc, char** argv) {
    ouvrirFluxStandard();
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
    enregistrerRapport(app, options);
    enregistrerCompare(app, options);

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
