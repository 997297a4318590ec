// texts.cpp -- looking texts up in the compiled catalogues.
//
// A catalogue is msgfmt's .mo file as it is documented in the GNU gettext
// manual ("The Format of GNU MO Files"): a header of 32-bit words, then two
// tables of (length, offset) pairs, the originals sorted byte by byte and
// their translations at the same index. Strings are NUL-terminated, so a
// translation is handed out as a pointer into the catalogue itself.
#include "texts.h"

#include "language_catalogues.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>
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

struct LanguageTexts {
    Catalogue Texts;
    std::string File; // as what is told names it: "po/en.po"
};

LanguageTexts builtIn(int language) {
    LanguageTexts texts{{}, std::string("po/") + LanguageCodes[language] + ".po"};
    for (int b = 0; b < LanguageCataloguesCount; ++b) {
        const LanguageCatalogue& built = LanguageCatalogues[b];
        if (std::strcmp(built.Code, LanguageCodes[language]) == 0) {
            texts.Texts = open(built.Data, built.Size);
        }
    }
    return texts;
}

std::vector<LanguageTexts>& languages() {
    static std::vector<LanguageTexts> all = [] {
        std::vector<LanguageTexts> list;
        for (int l = 0; l < LanguageCount; ++l) {
            list.push_back(builtIn(l));
        }
        return list;
    }();
    return all;
}

bool spoken(Language language) {
    return static_cast<int>(language) >= 0 && static_cast<int>(language) < LanguageCount;
}

const Catalogue& catalogueOf(Language language) {
    static const Catalogue none;
    return spoken(language) ? languages()[static_cast<int>(language)].Texts : none;
}

// Each fault is told once: a text is said every frame.
std::mutex ToldLock;
std::set<std::string> Told;
std::vector<std::string> ToldInOrder;

// `text` as told: quoted, with its context if it has one.
void tell(Language language, const std::string& text, const char* what) {
    const std::string line =
        (spoken(language) ? languages()[static_cast<int>(language)].File
                          : std::string("language ") + std::to_string(static_cast<int>(language))) +
        ": " + what + " " + text + "; it is said in Chinese";
    const std::lock_guard<std::mutex> hold(ToldLock);
    if (Told.insert(line).second) {
        ToldInOrder.push_back(line);
        std::fprintf(stderr, "Tolvane-Ultimate: %s\n", line.c_str());
    }
}

std::string quoted(const char* chinese) {
    return std::string("\"") + chinese + "\"";
}

// Reads a pattern: each character of its own words goes to `text` ("%%" as
// one "%", and a "%" that starts no placeholder as itself), and each
// placeholder to `placeholder` as (argument number, kind 's' or 'd'), the
// number counted in order or given as %N$.
template <typename Text, typename Placeholder>
void readPattern(const char* pattern, Text text, Placeholder placeholder) {
    size_t next = 0;
    for (const char* p = pattern; *p != 0; ++p) {
        if (*p != '%') {
            text(*p);
            continue;
        }
        if (p[1] == '%') {
            text('%');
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
            placeholder(index, *q);
            p = q;
        } else {
            text('%');
        }
    }
}

// A pattern's placeholders, each as (argument number, kind), in argument
// order, however a translation orders them in its words.
std::vector<std::pair<size_t, char>> placeholders(const char* pattern) {
    std::vector<std::pair<size_t, char>> found;
    readPattern(
        pattern, [](char) {}, [&](size_t index, char kind) { found.emplace_back(index, kind); });
    std::sort(found.begin(), found.end());
    return found;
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
    return spoken(language) ? LanguageCodes[static_cast<int>(language)] : LanguageCodes[0];
}

std::optional<Language> languageOfCode(std::string_view code) {
    for (int l = 0; l < LanguageCount; ++l) {
        if (code == LanguageCodes[l]) {
            return Language(l);
        }
    }
    return std::nullopt;
}

std::string languageName(Language language) {
    if (language == Language::Chinese || !spoken(language)) {
        return "中文";
    }
    // The catalogue's header is the translation of the empty text.
    const Catalogue& c = catalogueOf(language);
    if (c.Count > 0) {
        const char* original = entry(c, c.Originals, 0);
        const char* header = entry(c, c.Translations, 0);
        if (original != nullptr && *original == 0 && header != nullptr) {
            const std::string_view field = "X-Language-Name:";
            const std::string_view text = header;
            for (size_t at = 0; at < text.size();) {
                size_t end = text.find('\n', at);
                end = end == std::string_view::npos ? text.size() : end;
                std::string_view line = text.substr(at, end - at);
                if (line.substr(0, field.size()) == field) {
                    line.remove_prefix(field.size());
                    while (!line.empty() && line.front() == ' ') {
                        line.remove_prefix(1);
                    }
                    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
                        line.remove_suffix(1);
                    }
                    if (!line.empty()) {
                        return std::string(line);
                    }
                }
                at = end + 1;
            }
        }
    }
    return languageCode(language);
}

Language nextLanguage(Language language, int step) {
    const int at = spoken(language) ? static_cast<int>(language) : 0;
    return Language(((at + step) % LanguageCount + LanguageCount) % LanguageCount);
}

const Language* languageOfLocale(const std::string& locale) {
    static Language chosen[LanguageCount];
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) {
        return nullptr;
    }
    // The language part, "pt" of "pt_BR.UTF-8"; then the country too, for a
    // game that speaks "pt_BR" apart.
    const size_t language = locale.find_first_of("_-.@");
    const size_t country = locale.find_first_of(".@");
    std::string code = locale.substr(0, country);
    std::replace(code.begin(), code.end(), '-', '_');
    std::optional<Language> found = languageOfCode(code);
    if (!found) {
        std::string lower = locale.substr(0, language);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        found = languageOfCode(lower);
    }
    const Language picked = found.value_or(Language::English);
    chosen[static_cast<int>(picked)] = picked;
    return &chosen[static_cast<int>(picked)];
}

const char* sayIn(Language language, const char* chinese) {
    if (language == Language::Chinese) {
        return chinese;
    }
    const char* translation = find(language, chinese);
    if (translation == nullptr) {
        tell(language, quoted(chinese), "no translation of");
        return chinese;
    }
    return translation;
}

const char* say(const char* chinese) {
    return sayIn(PlayerLanguage, chinese);
}

const char* sayAsIn(Language language, const char* context, const char* chinese) {
    if (language == Language::Chinese) {
        return chinese;
    }
    // The catalogue keeps the entry under "context\004text", as msgfmt writes
    // an entry with a msgctxt.
    const std::string key = std::string(context) + '\004' + chinese;
    const char* translation = find(language, key.c_str());
    if (translation == nullptr) {
        tell(language, quoted(chinese) + " (" + context + ")", "no translation of");
        return chinese;
    }
    return translation;
}

const char* sayAs(const char* context, const char* chinese) {
    return sayAsIn(PlayerLanguage, context, chinese);
}

bool hasTranslation(Language language, const char* chinese) {
    return language == Language::Chinese || find(language, chinese) != nullptr;
}

const char* patternIn(Language language, const char* chinese) {
    const char* pattern = sayIn(language, chinese);
    if (pattern != chinese && placeholders(pattern) != placeholders(chinese)) {
        tell(language, quoted(chinese), "broken translation (other placeholders) of");
        return chinese;
    }
    return pattern;
}

std::vector<std::string> textProblems() {
    const std::lock_guard<std::mutex> hold(ToldLock);
    return ToldInOrder;
}

void useCatalogue(Language language, const unsigned char* data, size_t size,
                  const std::string& file) {
    if (!spoken(language)) {
        return;
    }
    LanguageTexts& texts = languages()[static_cast<int>(language)];
    texts = data != nullptr ? LanguageTexts{open(data, size), file}
                            : builtIn(static_cast<int>(language));
}

std::string fillPattern(const char* pattern, std::initializer_list<std::string> args) {
    std::string out;
    readPattern(
        pattern, [&](char c) { out += c; },
        [&](size_t index, char) {
            if (index < args.size()) {
                out += *(args.begin() + index);
            }
        });
    return out;
}

std::string sayfIn(Language language, const char* chinese,
                   std::initializer_list<std::string> args) {
    return fillPattern(patternIn(language, chinese), args);
}

std::string sayf(const char* chinese, std::initializer_list<std::string> args) {
    return sayfIn(PlayerLanguage, chinese, args);
}
