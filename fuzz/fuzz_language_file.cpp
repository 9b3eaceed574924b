// A language file of folder Lang as the message dialogs read it: every value of the INI text, then
// the captions.
#include <cstdint>

#include "FuzzFiles.h"
#include "app/LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto values = qv::parseIniText(text);
    for (const auto& [key, value] : values)
        if (value.size() > size * 4) __builtin_trap();  // an escape gives at most four bytes
    const auto read = qv::readLanguageFile(qv::fuzz::writeScratch("1036.lng", data, size));
    if (!read || read->yes != qv::languageTexts(text).yes) __builtin_trap();
    return 0;
}
