#pragma once
#include <string>

namespace qv {

class Messages;

// The numbered interface texts. Returns the French column for language code "Frc" and the English
// column for "Eng" (composed with the current edition words). A number outside the column shows
// "erreur: code exclus de la fontion" through the messages set below and returns "".
std::string Lgn(int n);

// The same text in a chosen column (French when `french`), whatever the current edition's language;
// English words are still those of the current edition.
std::string Lgn(int n, bool french);

// Text n with "%1" and "%2" replaced by first and second.
std::string LgnWith(int n, const std::string& first, const std::string& second = {});

// Where Lgn reports an out-of-range number; nullptr (the default) reports nothing.
void setTextMessages(Messages* messages);

}  // namespace qv
