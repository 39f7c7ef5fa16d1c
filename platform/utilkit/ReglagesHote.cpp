#include <utilkit/ReglagesHote.h>

ReglagesHote& ReglagesHote::instance() {
    static ReglagesHote reglages;
    return reglages;
}
