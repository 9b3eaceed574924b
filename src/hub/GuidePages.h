#pragma once
// The user guide: its pages sit in guide/en or guide/fr beside the help file of the edition (the
// guide's contents), and each window of the program has its page, which F1 opens.
#include <cstddef>
#include <string>
#include <vector>

namespace qv {

struct GuideWindowPage {
    const char* window;  // the window's object name
    const char* page;    // its page, a file of the guide's folder (the same name in both languages)
};

// Every window of the program with its page, in one place.
extern const GuideWindowPage kGuideWindowPages[];
extern const std::size_t kGuideWindowPageCount;

// The other pages of the guide: the evening step by step, the settings, power cuts, sound, troubles.
extern const char* const kGuideTopicPages[];
extern const std::size_t kGuideTopicPageCount;

// The folder of the guide's pages, relative to the help file: "guide/fr" or "guide/en".
std::string guideFolder(bool french);

// The page F1 opens, relative to the help file, from a window and the windows it sits in (innermost
// first, by object name): the page of the first one that has a page; "" (the contents) when none has.
std::string guidePageFor(const std::vector<std::string>& windows, bool french);

}  // namespace qv
