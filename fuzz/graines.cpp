// Writes the seed corpus of fuzz_jdd: each sample log, whole and cut in its first record, and a
// few small logs of each layout.
#include <logwriter/DescriptionJson.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

void ecrire(const std::filesystem::path& chemin, const std::vector<std::uint8_t>& octets) {
    std::ofstream sortie(chemin, std::ios::binary | std::ios::trunc);
    sortie.write(reinterpret_cast<const char*>(octets.data()),
                 static_cast<std::streamsize>(octets.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: fuzz_graines DIR DESCRIPTION.json...\n";
        return 2;
    }
    const std::filesystem::path dossier = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::ifstream fichier(argv[i]);
        std::stringstream texte;
        texte << fichier.rdbuf();
        try {
            DescriptionJdd d = lireDescriptionJdd(texte.str());
            const std::string nom = std::filesystem::path(argv[i]).stem().string();
            ecrire(dossier / (nom + ".bin"), ecrireJdd(d));
            // Small seeds mutate faster than the whole samples.
            d.enregistrements.resize(std::min<std::size_t>(d.enregistrements.size(), 3));
            d.nbEnregistrements.reset();
            ecrire(dossier / (nom + "_3.bin"), ecrireJdd(d));
            d.longueur = 12;
            ecrire(dossier / (nom + "_coupe.bin"), ecrireJdd(d));
        } catch (const ErreurDescription& e) {
            std::cerr << argv[i] << ": " << e.what() << "\n";
            return 1;
        }
    }
    return 0;
}
