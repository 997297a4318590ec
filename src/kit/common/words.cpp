// words.cpp -- the kit's own words, said in the game's language.
#include "common.h"

#include <atomic>

namespace {

std::atomic<const char* (*)(const char*)> Translator{nullptr};

} // namespace

void kitSetTranslator(const char* (*translate)(const char* chinese)) {
    Translator = translate;
}

namespace kit {

const char* say(const char* chinese) {
    const auto translate = Translator.load();
    return translate != nullptr ? translate(chinese) : chinese;
}

std::string sayf(const char* chinese, const std::string& arg) {
    std::string text = say(chinese);
    const size_t at = text.find("%s");
    return at == std::string::npos ? text : text.replace(at, 2, arg);
}

} // namespace kit
