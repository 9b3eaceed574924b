#pragma once
// The language files of folder Lang: the titles and button captions of the message dialogs, read
// from an INI text with sections [DLG Type] and [Button Names].
//
// The text is read as the program has always read these files (Qt's INI settings format): lines
// "key=value" under "[section]" headers, ';' starting a comment (outside double quotes), values
// trimmed of spaces and tabs, double quotes grouping, backslash escapes (\n, \t, \", \\, \xHHHH,
// octal \NNN, a backslash at a line end continuing the line), "%XX" and "%UXXXX" in names, section
// and key names case-sensitive, the last of repeated keys winning. A value with an unquoted comma
// is a list, which as a caption is empty; "@@" starts a value beginning with "@"; the other typed
// values ("@Rect(...)" and the like) give no caption.
#include <map>
#include <optional>
#include <string>

namespace qv {

// Every value of an INI text by its full name, "section/key" (keys before any section, or under
// [General], by their own name). Values are UTF-8 as the file holds them, escapes resolved.
std::map<std::string, std::string> parseIniText(const std::string& text);

struct LanguageTexts {
    std::string warning, error, information, confirm;  // [DLG Type] DlgWarning, DlgError, ...
    std::string yes, no, ok, cancel, abort, retry, ignore, all, noToAll, yesToAll, help;  // [Button Names]
};

// The captions of a language file's text; a key missing from it gives an empty caption.
LanguageTexts languageTexts(const std::string& text);

// The captions of the language file at path (UTF-8); nothing when the file does not exist. A file
// that exists but cannot be read gives empty captions.
std::optional<LanguageTexts> readLanguageFile(const std::string& path);

}  // namespace qv
