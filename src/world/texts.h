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

#include "world.h"

#include <functional>
#include <initializer_list>
#include <string>

// The languages of Language (world.h), each with a catalogue but Chinese.
constexpr int LanguageCount = 2;

// The language's code as gettext and the desktop name it ("zh", "en").
const char* languageCode(Language language);

// The language a desktop locale name ("en_GB.UTF-8", "zh-Hans", "C") asks
// for: Chinese for zh*, English for any other language; nullptr for no
// preference at all (empty, "C", "POSIX").
const Language* languageOfLocale(const std::string& locale);

// The text in the player's language: its translation, or the Chinese text
// itself when the language has none. Never null; lives as long as the process.
const char* say(const char* chinese);

// The same for a given language.
const char* sayIn(Language language, const char* chinese);

// Whether the language's catalogue holds a translation of the text.
bool hasTranslation(Language language, const char* chinese);

// The pattern in the player's language with its placeholders filled in order:
// %s and %d each take the next argument, %N$s and %N$d the N-th (so that a
// translation may reorder them), %% is a percent sign.
std::string sayf(const char* chinese, std::initializer_list<std::string> args);

// Fills a pattern that is already translated.
std::string fillPattern(const char* pattern, std::initializer_list<std::string> args);

// Marks a text where it is written, in a table or a choice, for a later say.
constexpr const char* sayLater(const char* chinese) {
    return chinese;
}

// A text composed only when it is shown, in the language chosen then. Files
// are read before the player picks a language on the title screen; what was
// wrong with them is told afterwards, in the language picked.
using LaterText = std::function<std::string()>;
