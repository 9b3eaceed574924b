#pragma once
// The toolkit's own texts (file, folder, print and message dialogs, standard buttons) in the
// edition's language.

namespace qv {

// In the French edition, installs the toolkit's French translations from the folder Qt keeps its
// translations in (installed by the program's set-up); in the other editions, removes them. Returns
// whether French translations are installed after the call: false when the file is missing, and the
// dialogs then stay in English.
bool useToolkitLanguage(bool french);

}  // namespace qv
