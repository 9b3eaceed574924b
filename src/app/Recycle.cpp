/*
 * Moves a file to the recycle bin through the shell and, only when that fails, asks before
 * deleting it for good.
 */
#include "app/Recycle.h"

#include "app/Messages.h"
#include "app/Paths.h"
#include "app/Shell.h"
#include "app/Texts.h"

namespace qv {

RemoveOutcome removeToRecycleBin(Shell& shell, Messages& messages, const std::string& path) {
    if (!isRegularFile(path)) return RemoveOutcome::Failed;
    if (shell.moveToTrash(path)) return RemoveOutcome::Trashed;
    // The question is two texts of the current language around the file's bare name, on lines
    // joined by CR LF.
    const std::string question = Lgn(800) + "\r\n" + pathToUtf8(pathFromUtf8(path).filename()) + "\r\n" + Lgn(801);
    if (messages.dialog(Lgn(0), question, DlgType::Warning, BtnYes | BtnNo, BtnNo) != ResYes)
        return RemoveOutcome::Kept;
    return shell.deleteFile(path) ? RemoveOutcome::Deleted : RemoveOutcome::Failed;
}

}  // namespace qv
