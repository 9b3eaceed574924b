// A fresh install: the sounds folder holds what the build puts there (the shipped voices in their
// language folders and the default drum roll) and the draw window speaks in the edition's language.
#include <QApplication>
#include <filesystem>

#include "app/Paths.h"
#include "draw/DrawFixtures.h"
#include "draw/SessionJournal.h"
#include "draw/ui/DrawWindowFixture.h"
#include "draw/ui/TfrmTirage.h"

namespace qv::test {
namespace {

class ShippedVoiceTest : public DrawWindowTest {
protected:
    void installShippedSounds() {
        std::filesystem::copy(
            pathFromUtf8(joinPath(QV_SOURCE_DIR, "resources/Sons")), pathFromUtf8(sons()),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(ShippedVoiceTest, EachEditionSpeaksWithItsOwnShippedVoice) {
    installShippedSounds();
    const struct {
        EditionId edition;
        std::vector<std::string> files;
    } cases[] = {
        {EditionId::French, {"Frc/60.wav", "Frc/et.wav", "Frc/11.wav"}},
        {EditionId::UK, {"Eng/70.wav", "Eng/01.wav"}},
    };
    for (const auto& c : cases) {
        setEdition(editionFor(c.edition));
        backend.values["LectNm"] = "O";
        sound.played.clear();
        draw::TfrmTirage w(services);
        w.startSession(request({card90(1, {1, 12, 23, 34, 45})}));
        w.show();
        QApplication::processEvents();
        drawNumbers(w, {71});
        std::vector<std::string> expected = {"stop"};  // the completion step stops all sound first
        for (const std::string& f : c.files) expected.push_back(joinPath(sons(), f));
        EXPECT_EQ(sound.played, expected);
        // Each edition starts its own session: the unfinished one's journal goes.
        std::filesystem::remove(std::filesystem::u8path(draw::journalPath(resultsFolder(), w.gamePath())));
    }
}

}  // namespace
}  // namespace qv::test
