// locale.cpp -- the desktop's preferred languages, as SDL reads them (on
// Linux from LANGUAGE, LC_ALL, LC_MESSAGES and LANG).
#include "sdl_internal.h"

std::vector<std::string> kitPreferredLocales() {
    std::vector<std::string> names;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        return names;
    }
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
        std::string name = l->language;
        if (l->country != nullptr) {
            name += std::string("_") + l->country;
        }
        names.push_back(name);
    }
    SDL_free(locales);
    return names;
}
