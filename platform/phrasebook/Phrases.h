#pragma once

// The numbers of the phrases the code shows, by name, grouped by where they show. A phrase's
// text comes from textePhrase (phrasebook/PhraseBook.h); the dictionaries are the files of
// data/phrases/<language>/, one phrase a line. Numbers of DIAGPH unless the name says otherwise.
//
// Not listed: the display codes of the decoding tables ("@P2617-THESAU" and the numbers of the
// value tables of the FullCAN variables and context definitions), which are data of those tables.
namespace phrases {

inline constexpr const char* DIAGPH = "DIAGPH";
inline constexpr const char* SYNTX = "SYNTX";
inline constexpr const char* THESAU = "THESAU";

// --- Words shared by several screens and outputs
inline constexpr long INDISPONIBLE = 8874; // "Not available"
inline constexpr long OUI = 91020;
inline constexpr long NON = 91021;
inline constexpr long UNITE_KM = 91043;    // "km", after a mileage
inline constexpr long UNITE_KM_CTX = 2957; // "km", the unit of the context mileages
inline constexpr long DEFAUT = 21116;      // "Fault"
inline constexpr long KILOMETRAGE = 12057; // "Mileage"
inline constexpr long CALCULATEUR = 23453; // "Control unit"
inline constexpr long APPARITION = 8438;
inline constexpr long DISPARITION = 8439;
inline constexpr long ATTENTE = 2105; // "Working, please wait..."
inline constexpr long INFORMATION = 346;
inline constexpr long LIGNE_SUR = 91032; // "Line * / *"
inline constexpr long DEPLACER_SELECTION = 91063;

// --- Keys and the frame of every screen
inline constexpr long TOUCHE_VALIDER = 91000;
inline constexpr long TOUCHE_FERMER = 91001;
inline constexpr long TOUCHE_IMPRIMER = 91002;
inline constexpr long TOUCHE_QUITTER = 91003;
inline constexpr long TOUCHE_RETOUR = 91004;
inline constexpr long TOUCHE_FILTRES = 91005;
inline constexpr long TOUCHE_DETAIL = 91006;
inline constexpr long TOUCHE_DELESTAGE = 91007;
inline constexpr long TOUCHE_MENU = 91008;
inline constexpr long TOUCHE_ENTREE = 91050;
inline constexpr long TERMINAL_TROP_PETIT = 91009;
inline constexpr long ECHAP_CHIFFRE = 91051; // "Esc+digit = F-key"
inline constexpr long AIDE_TITRE = 91060;
inline constexpr long AIDE_FLECHES = 91061;
inline constexpr long AIDE_FERMER = 91062;
inline constexpr long AIDE_DEFILER = 91064;
inline constexpr long AIDE_CHOISIR_LIGNE = 91065;
inline constexpr long AIDE_TOUCHES_EDITION = 91066;
inline constexpr long AIDE_MODIFIER_LIGNE = 91067;

// --- Menu of the presentations and the lists
inline constexpr long CHOISIR_PRESENTATION = 3759;
inline constexpr long MENU_CHRONO = 15457;
inline constexpr long MENU_ANTI_CHRONO = 21115; // also the title of that list
inline constexpr long MENU_QUANTITE = 15458;
inline constexpr long JOURNAL_VIDE = 8388;
inline constexpr long TITRE_CHRONO = 8392;
inline constexpr long TITRE_QUANTITE = 15459;
inline constexpr long NOMBRE = 32163; // "Occurrences"
inline constexpr long LISTE_VIDE = 23346;
inline constexpr long RIEN_A_AFFICHER = 91033;
inline constexpr long KM_COURANT = 91018;    // "Mileage:"
inline constexpr long JOURNAL_PLEIN = 91019; // "Log full:"
inline constexpr long COL_LID = 91011;
inline constexpr long COL_ABSOLU = 91012;
inline constexpr long COL_LIBELLE = 91013;
inline constexpr long COL_QUANTITE = 91014;
inline constexpr long COL_PERMANENT = 91015;
inline constexpr long COL_KM_APPARITION = 91016;
inline constexpr long COL_KM_DISPARITION = 91017;
inline constexpr long COL_CODE = 91022;
inline constexpr long COL_UNITE = 91023;
inline constexpr long COL_EVENEMENT = 91024;
inline constexpr long COL_APPARITION = 91025; // "App."
inline constexpr long COL_DISPARITION = 91026;
inline constexpr long COL_TYPES = 91027;
inline constexpr long COL_TYPE_UNITE = 91028;
inline constexpr long COL_KM = 91031;

// --- Context and significance screens
inline constexpr long CONTEXTE_DEFAUT = 8798;
inline constexpr long CONTEXTE_EVENEMENT_SYNTX = 20400; // of SYNTX
inline constexpr long CONTEXTE_SIGNIFICATIF = 15460;
inline constexpr long AUCUN_CONTEXTE = 15461;
inline constexpr long AFFICHAGE_IMPOSSIBLE = 3289;
inline constexpr long FENETRE_CONTEXTE_IMPOSSIBLE = 16587;
inline constexpr long TYPE_EVENEMENT = 32205;
inline constexpr long NOMBRE_OCCURRENCES = 32208;
inline constexpr long APC = 2465;      // "Ignition on"
inline constexpr long REVEILLE = 3569; // "Awake"
inline constexpr long ARRETE = 3726;   // "Stopped"
inline constexpr long MOTEUR_TOURNANT = 8436;
inline constexpr long TENSION_BASSE_THESAU = 15456; // of THESAU, with two '*'
inline constexpr long MODE_FONCTIONNEMENT = 19415;
inline constexpr long SOURCE_REVEIL = 19416;
inline constexpr long DELESTAGE = 19417;
inline constexpr long SANS_DELESTAGE = 12460;
inline constexpr long ALERTE_BATTERIE = 19454;
inline constexpr long DELESTAGE_AMBIANCE = 19455;
inline constexpr long MODE_ECONOMIE = 19456;
inline constexpr long DELESTAGE_AUDIO = 19457;
inline constexpr long DELESTAGE_CONFORT = 20121;
inline constexpr long DELESTAGE_CHAUFFAGE = 20122;
inline constexpr long DELESTAGE_REVEIL = 20124;
inline constexpr long DELESTAGE_TOTAL = 20125;
inline constexpr long CTX_DEFAUT = 91034; // "Fault:"
inline constexpr long CTX_APPARITION = 91035;
inline constexpr long CTX_DISPARITION = 91036;
inline constexpr long CTX_PREMIERE_APPARITION = 91037;
inline constexpr long CTX_PREMIERE_DISPARITION = 91038;
inline constexpr long CTX_DERNIERE_APPARITION = 91039;
inline constexpr long CTX_DERNIERE_DISPARITION = 91040;
inline constexpr long CTX_NOMBRE_APPARITIONS = 91041;
inline constexpr long VARIABLES_ASSOCIEES = 91042;
inline constexpr long AUCUNE_VARIABLE = 91070;

// --- Filters
inline constexpr long ETEINT = 3872; // "Off"
inline constexpr long ALLUME = 3873; // "On"
inline constexpr long FILTRE_CONTEXTE = 15435;
inline constexpr long FILTRE_KM = 15436;
inline constexpr long SELECTION_FILTRES = 15437;
inline constexpr long AIDE_BASCULER_LIGNE =
    15438;                                    // "Press Enter to switch the selected line on or off"
inline constexpr long TOUCHE_FILTRER = 15439; // "Filter"
inline constexpr long AUCUN_EVENEMENT_FILTRE = 15440;
inline constexpr long KM_MINIMUM = 15441;
inline constexpr long KM_MAXIMUM = 15442;
inline constexpr long AIDE_FILTRE_KM = 15443;
inline constexpr long PLAGE_KM_INCOHERENTE = 15532;
inline constexpr long AIDE_FILTRE_CONTEXTE = 9041;
inline constexpr long KM_TOTAL = 8393;
inline constexpr long TENSION_BATTERIE = 3126;
inline constexpr long ETAT_SEV = 8437;
inline constexpr long TEMP_EXTERIEUR = 5743;
inline constexpr long REGIME = 5424;
inline constexpr long TEMP_EAU = 6066;
inline constexpr long VITESSE_VEHICULE = 5423;

// --- Why a log could not be read (the "* cannot be read" lines)
inline constexpr long ECHEC_ABSENT = 91071;
inline constexpr long ECHEC_PAS_UN_FICHIER = 91072;
inline constexpr long ECHEC_ILLISIBLE = 91073;
inline constexpr long ECHEC_VIDE = 91074;
inline constexpr long ECHEC_COUPE = 91075;
inline constexpr long ECHEC_NOMBRE = 91076;
inline constexpr long ECHEC_TYPE_INCONNU = 91077;
inline constexpr long ECHEC_AUCUN_EVENEMENT = 91078;
inline constexpr long ECHEC_BASES = 91079;

// --- Comparison of two reads
inline constexpr long CHANGEMENTS_KM = 93000;
inline constexpr long CHANGEMENTS_ILLISIBLE = 93001;
inline constexpr long CHANGEMENTS = 93002;
inline constexpr long RECUL_KM = 93003;
inline constexpr long LECTURE_PRECEDENTE = 93004;
inline constexpr long LECTURE_COURANTE = 93005;
inline constexpr long COL_CLASSE = 93006;
inline constexpr long COL_PRECEDENT = 93007;
inline constexpr long COL_COURANT = 93008;
inline constexpr long COL_DEPUIS = 93009;
inline constexpr long CLASSE_NOUVEAU = 93010; // the first of the six classes, in their order
inline constexpr long COL_PREMIERE_APP_PRECEDENT = 93016;
inline constexpr long COL_DERNIERE_APP_PRECEDENT = 93017;
inline constexpr long COL_ACTIF_PRECEDENT = 93018;
inline constexpr long COL_CODE_COMPARAISON = 93019;
inline constexpr long COL_LIBELLE_COMPARAISON = 93020;
inline constexpr long COL_PREMIERE_APP_COURANT = 93025;
inline constexpr long COL_DERNIERE_APP_COURANT = 93026;
inline constexpr long COL_ACTIF_COURANT = 93027;
inline constexpr long AUCUN_DEFAUT_COMPARE = 93028;

// --- The timeline, in the terminal and in the report
inline constexpr long CHRONOGRAMME = 95100;
inline constexpr long CHRONOGRAMME_TITRE = 95101;
inline constexpr long LEGENDE_FERME = 95102; // appeared -> disappeared
inline constexpr long LEGENDE_ACTIF = 95103;
inline constexpr long LEGENDE_SEULE = 95104;

// --- The report page
inline constexpr long RAPPORT_TITRE = 95110;
inline constexpr long RAPPORT_FICHIER = 95111;
inline constexpr long RAPPORT_FORMAT = 95112;
inline constexpr long RAPPORT_CLASSIQUE = 95113;
inline constexpr long RAPPORT_FULLCAN = 95114;
inline constexpr long RAPPORT_KM_TOTAL = 95115;
inline constexpr long RAPPORT_PLEIN = 95116;
inline constexpr long RAPPORT_DATE = 95117;
inline constexpr long RAPPORT_EVENEMENTS = 95118;
inline constexpr long RAPPORT_DEFAUTS = 95119;
inline constexpr long RAPPORT_ACTIFS = 95120;
inline constexpr long RAPPORT_ZONES = 95121;
inline constexpr long RAPPORT_RESTE = 95122;
inline constexpr long RAPPORT_NOMBRE = 95123;
inline constexpr long RAPPORT_KM_PREMIER = 95124;
inline constexpr long RAPPORT_KM_DERNIER = 95125;
inline constexpr long RAPPORT_ACTIF = 95126;
inline constexpr long RAPPORT_AFFICHER = 95127;
inline constexpr long RAPPORT_AXE = 95128;
inline constexpr long RAPPORT_LEGENDE = 95129;
inline constexpr long RAPPORT_NUMERO = 95130;
inline constexpr long RAPPORT_CTX_APPARITION = 95131;
inline constexpr long RAPPORT_CTX_DISPARITION = 95132;
inline constexpr long RAPPORT_EVENEMENT = 95133;
inline constexpr long RAPPORT_KM = 95134;

} // namespace phrases
