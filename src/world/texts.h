// texts.h -- every word the game shows, in the player's language.
//
// The game is written in Chinese, its first language: each text in the code is
// the Chinese text itself, and it is also the key under which po/<code>.po
// keeps its translation (gettext's msgid). With Chinese chosen every text is
// said exactly as written. The build turns each .po file into a compiled
// catalogue (msgfmt's .mo, embedded in the program), so the game needs no
// translation files at run time and no libintl on any platform.
//
// Texts are marked for xgettext by the names say and sayf; the tests extract
// them and check every one against each .po file.
#pragma once

#include "language_list.h"
#include "world.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The languages the game speaks, numbered as Language (world.h) numbers them:
// Chinese, then English, then each further po/<code>.po by its code. The list
// is written by the build from the files in po/ (cmake/language_list.cmake):
// LanguageCount, and LanguageCodes by number.

// The language's code, as the .po file and the desktop name it ("zh", "en").
const char* languageCode(Language language);

// The language of a code ("en"), if the game speaks it.
std::optional<Language> languageOfCode(std::string_view code);

// The language's name in itself, as the language list shows it: "中文" for
// Chinese, the X-Language-Name of the header of its .po file for another (its
// code when the header has none).
std::string languageName(Language language);

// The language after this one in the list (step 1) or before it (step -1),
// round from the last to the first.
Language nextLanguage(Language language, int step);

// The language a desktop locale name ("en_GB.UTF-8", "zh-Hans", "C") asks
// for: Chinese for zh*, the language of its code when the game speaks it,
// English for any other; nullptr for no preference at all (empty, "C",
// "POSIX").
const Language* languageOfLocale(const std::string& locale);

// The text in the player's language: its translation, or the Chinese text
// itself when the language has none. Never null; lives as long as the process.
// A language that lacks the text is told once on standard error, naming the
// .po file and the text, so a translator sees what is still in Chinese.
const char* say(const char* chinese);

// The same for a given language.
const char* sayIn(Language language, const char* chinese);

// A short text that means something else in another place (the same Chinese
// word a heading and a table's column, a key's full name and its short one),
// told apart by a context: gettext's msgctxt, under which the .po file keeps
// it; xgettext finds it as sayAs:1c,2. Said, and told when missing, as say.
const char* sayAs(const char* context, const char* chinese);
const char* sayAsIn(Language language, const char* context, const char* chinese);

// Whether the language's catalogue holds a translation of the text.
bool hasTranslation(Language language, const char* chinese);

// The pattern in the player's language with its placeholders filled in order:
// %s and %d each take the next argument, %N$s and %N$d the N-th (so that a
// translation may reorder them), %% is a percent sign. A translation whose
// placeholders are not the Chinese text's (one missing, one more, another
// kind) is broken: the Chinese pattern is filled instead, and the fault told
// once like a missing text.
std::string sayf(const char* chinese, std::initializer_list<std::string> args);
std::string sayfIn(Language language, const char* chinese, std::initializer_list<std::string> args);

// The pattern to fill for the text in the language: its translation when that
// has the same placeholders, else the Chinese text (told as sayf tells it).
const char* patternIn(Language language, const char* chinese);

// Fills a pattern that is already translated.
std::string fillPattern(const char* pattern, std::initializer_list<std::string> args);

// What the texts told so far: each missing or broken translation, one line
// apiece, as standard error has it.
std::vector<std::string> textProblems();

// Reads the language's texts from this msgfmt catalogue, named `file` in
// what is told, instead of the one built into the program; a null `data`
// brings the built-in one back. For the tests, which try broken catalogues.
void useCatalogue(Language language, const unsigned char* data, size_t size,
                  const std::string& file);

// Marks a text where it is written, in a table or a choice, for a later say.
constexpr const char* sayLater(const char* chinese) {
    return chinese;
}

// A text composed only when it is shown, in the language chosen then. Files
// are read before the player picks a language on the title screen; what was
// wrong with them is told afterwards, in the language picked.
using LaterText = std::function<std::string()>;
