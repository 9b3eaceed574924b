// The user guide as it is shipped (the build tree's help files and guide folder, with the pictures
// the build made of the windows): every window and topic has its page in both languages, each window's
// page shows that window, every page is reached from the contents, and no link or picture is dead.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hub/GuidePages.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

// Root of the build tree; every shipped file below is found relative to it.
const fs::path kShipped = QV_BUILD_DIR;

// Reads the whole file unchanged (binary, so line endings stay as they are); a file that cannot be
// opened yields an empty string.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> attributes(const std::string& html, const char* name) {
    std::vector<std::string> out;
    // Matches name="value" case-insensitively with double quotes only; single-quoted or unquoted
    // values are not found. For example, with "href", <a HREF = "a.html#x"> yields a.html#x.
    const std::regex re(std::string("\\b") + name + "\\s*=\\s*\"([^\"]*)\"", std::regex::icase);
    for (std::sregex_iterator it(html.begin(), html.end(), re), end; it != end; ++it) out.push_back((*it)[1]);
    return out;
}

// An anchor exists when any id or name attribute of the page equals it exactly.
bool hasAnchor(const std::string& html, const std::string& anchor) {
    for (const char* attr : {"id", "name"})
        for (const std::string& a : attributes(html, attr))
            if (a == anchor) return true;
    return false;
}

// The french flag selects the guide folder through guideFolder; contents is the help file's name
// relative to kShipped.
struct Language {
    bool french;
    const char* contents;  // the edition's help file, the guide's contents
};
const Language kLanguages[] = {{false, "Dudav.uvi"}, {true, "Quilvane.chm"}};

}  // namespace

TEST(Guide, EveryWindowAndTopicHasItsPageWithItsPicture) {
    for (const Language& l : kLanguages) {
        const fs::path folder = kShipped / guideFolder(l.french);
        for (std::size_t i = 0; i < kGuideWindowPageCount; ++i) {
            const fs::path page = folder / kGuideWindowPages[i].page;
            // A missing page ends the whole test here, skipping the remaining pages and languages.
            ASSERT_TRUE(fs::is_regular_file(page)) << page;
            bool shown = false;
            // Only the picture's file name counts, not its folder: window frmMain is shown by any
            // src ending in frmMain.png.
            for (const std::string& src : attributes(readText(page), "src"))
                shown = shown || fs::path(src).filename() == std::string(kGuideWindowPages[i].window) + ".png";
            EXPECT_TRUE(shown) << page << " shows no picture of " << kGuideWindowPages[i].window;
        }
        for (std::size_t i = 0; i < kGuideTopicPageCount; ++i)
            EXPECT_TRUE(fs::is_regular_file(folder / kGuideTopicPages[i])) << folder / kGuideTopicPages[i];
    }
}

TEST(Guide, NoDeadLinkOrMissingPictureAndEveryPageReachedFromTheContents) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.contents);
        // The pages checked are the contents file plus every .html file directly in the guide
        // folder, without subfolders.
        std::vector<fs::path> pages = {kShipped / l.contents};
        for (const auto& e : fs::directory_iterator(kShipped / guideFolder(l.french)))
            if (e.path().extension() == ".html") pages.push_back(e.path());
        std::set<fs::path> reached = {fs::weakly_canonical(kShipped / l.contents)};
        std::vector<fs::path> todo = {kShipped / l.contents};
        // Every link and picture of every page.
        for (const fs::path& page : pages) {
            const std::string html = readText(page);
            for (const std::string& src : attributes(html, "src"))
                EXPECT_TRUE(fs::is_regular_file(page.parent_path() / src)) << page.filename() << ": picture " << src;
            // A link says where it leads: a screen reader lists the links of a page by their texts alone.
            const std::regex link("<a\\s[^>]*href[^>]*>([\\s\\S]*?)</a>", std::regex::icase);
            for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it) {
                // Tags and runs of whitespace each become one space, then the text is lowercased
                // and trimmed. For example, "<b>Here</b>\n" becomes " Here  ", then "here", and
                // fails; a link holding only a picture becomes "" and fails as well.
                std::string text = std::regex_replace((*it)[1].str(), std::regex("<[^>]*>|\\s+"), " ");
                for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                text = std::regex_replace(text, std::regex("^ +| +$"), "");
                for (const char* vague : {"", "page", "this page", "here", "ici", "cette page"})
                    EXPECT_NE(text, vague) << page.filename() << ": a link named \"" << text << "\"";
            }
            for (const std::string& href : attributes(html, "href")) {
                // External links and the program's own quilvane:workflow link are not files, so
                // they are not checked.
                if (href.rfind("http://", 0) == 0 || href.rfind("https://", 0) == 0 || href.rfind("mailto:", 0) == 0 ||
                    href == "quilvane:workflow")
                    continue;
                const std::size_t hash = href.find('#');
                const std::string file = href.substr(0, hash);
                // With no '#', file is the whole href; a bare "#x" points into the same page.
                const fs::path target = file.empty() ? page : page.parent_path() / file;
                if (!fs::is_regular_file(target)) {
                    ADD_FAILURE() << page.filename() << ": dead link " << href;
                    continue;
                }
                if (hash != std::string::npos) {
                    // The anchor is everything after the first '#'.
                    EXPECT_TRUE(hasAnchor(readText(target), href.substr(hash + 1)))
                        << page.filename() << ": no anchor for " << href;
                }
            }
        }
        // Reached from the contents, link after link.
        while (!todo.empty()) {
            const fs::path page = todo.back();
            todo.pop_back();
            for (const std::string& href : attributes(readText(page), "href")) {
                const std::string file = href.substr(0, href.find('#'));
                // Same-page links add nothing to reach, and any href holding ':' (a scheme) is
                // left out.
                if (file.empty() || file.find(':') != std::string::npos) continue;
                const fs::path target = page.parent_path() / file;
                if (fs::is_regular_file(target) && reached.insert(fs::weakly_canonical(target)).second)
                    todo.push_back(target);
            }
        }
        // Each page of the folder must have been found by the walk from the contents.
        for (const fs::path& page : pages)
            EXPECT_TRUE(reached.count(fs::weakly_canonical(page)))
                << page.filename() << " is not reached from the contents";
    }
}

// The automatic game's page offers the numbers of cards the window offers, and no other.
TEST(Guide, AutomaticGamePageGivesTheWindowsChoicesOfCards) {
    for (const Language& l : kLanguages) {
        const std::string page = readText(kShipped / guideFolder(l.french) / "automatic-game.html");
        for (const char* n : {"2", "4", "6", "8", "10"})
            EXPECT_NE(page.find(std::string(n) + (l.french ? " 000" : ",000")), std::string::npos) << n << "000";
        // Both forms of 1,000 are refused on both pages, whichever language the page is in.
        EXPECT_EQ(page.find("1 000"), std::string::npos);
        EXPECT_EQ(page.find("1,000"), std::string::npos);
    }
}
