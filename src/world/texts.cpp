// texts.cpp -- looking texts up in the compiled catalogues.
//
// A catalogue is msgfmt's .mo file as it is documented in the GNU gettext
// manual ("The Format of GNU MO Files"): a header of 32-bit words, then two
// tables of (length, offset) pairs, the originals sorted byte by byte and
// their translations at the same index. Strings are NUL-terminated, so a
// translation is handed out as a pointer into the catalogue itself.
#include "texts.h"

#include "language_catalogues.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t MoMagic = 0x950412de;
constexpr uint32_t MoMagicSwapped = 0xde120495;

struct Catalogue {
    const unsigned char* Data = nullptr;
    size_t Size = 0;
    bool Swapped = false;
    uint32_t Count = 0;
    uint32_t Originals = 0;
    uint32_t Translations = 0;
};

uint32_t word(const Catalogue& c, size_t at) {
    if (at + 4 > c.Size) {
        return 0;
    }
    const unsigned char* p = c.Data + at;
    return c.Swapped ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
                     : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
}

// The string of a (length, offset) pair, or null when the pair points outside
// the catalogue or at a string without its NUL.
const char* entry(const Catalogue& c, uint32_t table, uint32_t index) {
    const size_t pair = size_t(table) + size_t(index) * 8;
    const uint32_t length = word(c, pair);
    const uint32_t offset = word(c, pair + 4);
    if (pair + 8 > c.Size || size_t(offset) + length >= c.Size || c.Data[offset + length] != 0) {
        return nullptr;
    }
    return reinterpret_cast<const char*>(c.Data + offset);
}

Catalogue open(const unsigned char* data, size_t size) {
    Catalogue c{data, size};
    if (data == nullptr || size < 28) {
        return {};
    }
    const uint32_t magic = word(c, 0);
    if (magic == MoMagicSwapped) {
        c.Swapped = true; // written on a machine of the other byte order
    } else if (magic != MoMagic) {
        return {};
    }
    c.Count = word(c, 8);
    c.Originals = word(c, 12);
    c.Translations = word(c, 16);
    return c;
}

const Catalogue& catalogueOf(Language language) {
    static const std::vector<Catalogue> catalogues = [] {
        std::vector<Catalogue> all(LanguageCount);
        for (int b = 0; b < LanguageCatalogueCount; ++b) {
            const LanguageCatalogue& built = LanguageCatalogues[b];
            for (int l = 0; l < LanguageCount; ++l) {
                if (std::strcmp(built.Code, languageCode(Language(l))) == 0) {
                    all[l] = open(built.Data, built.Size);
                }
            }
        }
        return all;
    }();
    return catalogues[static_cast<int>(language)];
}

// The translation, or null. An empty translation counts as none, as gettext
// has it: the text is then said in Chinese.
const char* find(Language language, const char* chinese) {
    const Catalogue& c = catalogueOf(language);
    uint32_t low = 0;
    uint32_t high = c.Count;
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        const char* original = entry(c, c.Originals, middle);
        if (original == nullptr) {
            return nullptr;
        }
        const int order = std::strcmp(chinese, original);
        if (order == 0) {
            const char* translation = entry(c, c.Translations, middle);
            return translation != nullptr && *translation != 0 ? translation : nullptr;
        }
        if (order < 0) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return nullptr;
}

} // namespace

const char* languageCode(Language language) {
    return language == Language::English ? "en" : "zh";
}

const Language* languageOfLocale(const std::string& locale) {
    static const Language chinese = Language::Chinese;
    static const Language english = Language::English;
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) {
        return nullptr;
    }
    const bool zh = locale.size() >= 2 && (locale[0] == 'z' || locale[0] == 'Z') &&
                    (locale[1] == 'h' || locale[1] == 'H') &&
                    (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' ||
                     locale[2] == '.' || locale[2] == '@');
    return zh ? &chinese : &english;
}

const char* sayIn(Language language, const char* chinese) {
    if (language == Language::Chinese) {
        return chinese;
    }
    const char* translation = find(language, chinese);
    return translation != nullptr ? translation : chinese;
}

const char* say(const char* chinese) {
    return sayIn(PlayerLanguage, chinese);
}

bool hasTranslation(Language language, const char* chinese) {
    return language == Language::Chinese || find(language, chinese) != nullptr;
}

std::string fillPattern(const char* pattern, std::initializer_list<std::string> args) {
    std::string out;
    size_t next = 0;
    for (const char* p = pattern; *p != 0; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            ++p;
            continue;
        }
        size_t index = next;
        const char* q = p + 1;
        size_t number = 0;
        while (*q >= '0' && *q <= '9') {
            number = number * 10 + size_t(*q - '0');
            ++q;
        }
        if (q != p + 1 && *q == '$' && number >= 1) {
            index = number - 1;
            ++q;
        } else {
            q = p + 1;
            ++next;
        }
        if (*q == 's' || *q == 'd') {
            if (index < args.size()) {
                out += *(args.begin() + index);
            }
            p = q;
        } else {
            out += '%';
        }
    }
    return out;
}

std::string sayf(const char* chinese, std::initializer_list<std::string> args) {
    return fillPattern(say(chinese), args);
}
