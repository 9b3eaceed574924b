/*
 * Keeps program settings through a backend and falls back to memory on the first failed read or
 * write. Writes after that failure go to an in-memory map that read consults before the backend,
 * and the error dialog appears at most once per store. A table of every known setting supplies the
 * defaults used by readOr and readYesNo.
 */
#include "app/SettingsStore.h"

#include "app/Messages.h"
#include "app/Texts.h"

namespace qv {

const std::vector<SettingDef>& settingsTable() {
    static const std::vector<SettingDef> table = {
        {"LocaAppCart", ""},
        {"LocaAppResult", ""},
        {"LocaAppAdress", ""},
        {"PremOuv", ""},
        {"ClicLB", "0"},
        {"FrmTirW", "1095"},
        {"FrmTirH", "694"},
        {"Pnl3W", "481"},
        {"FrmsgfZ", "18"},
        {"SonTirNm", "O"},
        {"LectNm", "N"},
        {"AnimCpt", "O"},
        {"PleinEcr", "N"},
        {"InfoSon", "par defaut.wav"},
        {"AffRes", "N"},
        {"TirAuto", "8"},
        {"UFrmTirW", "1095"},
        {"UFrmTirH", "694"},
        {"UPnl3W", "525"},
        {"UFrmsgfZ", "18"},
        {"USonTirN", "O"},
        {"ULectNm", "N"},
        {"UAnimCpt", "O"},
        {"UPleinEcr", "N"},
        {"UInfoSon", "par defaut.wav"},
        {"UAffRes", "N"},
        {"UTirAuto", "8"},
        {"InfEchange", "T"},
        {"RedrawRule", "O"},
        {"InfEdition", "E"},
        {"ActivTit", "N"},
        {"ActivPrix", "N"},
        {"InfoPrix", "0,00"},
        {"SaleDesk", "Desk 1"},
        {"InfCompA", "N"},
        {"VInfCompA", ""},
        {"VInfCompB", ""},
        {"InfImp", "D"},
        {"DdeImp", ""},
        {"MInfComp", "N"},
        {"MInfCompA", ""},
        {"MInfCompB", ""},
        {"USMInfComp", "N"},
        {"USMInfCompA", ""},
        {"USMInfCompB", ""},
        {"USMInfCompC", ""},
        {"PrCol", "1"},
        {"PrBl", "N"},
        {"PrSz", "26"},
        {"HallScreen", ""},
        {"HallOpen", "N"},
        {"Phones", "N"},
        {"PhonesPort", "8080"},
        {"PhonesInterface", ""},
        {"PhonesMax", "2000"},
    };
    return table;
}

std::string settingDefault(const std::string& name) {
    for (const auto& s : settingsTable())
        if (name == s.name) return s.fallback;
    return {};
}

SettingsStore::SettingsStore(SettingsBackend& backend, Messages& messages) : backend_(backend), messages_(messages) {}

std::string SettingsStore::read(const std::string& name) {
    // Values in session_ win over the backend: they were written after a failure and never reached
    // it.
    if (const auto it = session_.find(name); it != session_.end()) return it->second;
    std::string value;
    if (!backend_.read(name, value)) {
        // A failed read counts as the store failing: it turns on session-only mode and yields ""
        // like an absent value.
        failed(kReadError);
        return {};
    }
    return value;
}

void SettingsStore::write(const std::string& name, const std::string& value) {
    // Once sessionOnly_ is set the backend is not tried again, and every later write goes to
    // memory only.
    if (!sessionOnly_ && backend_.write(name, value)) return;
    failed(kWriteError);
    session_[name] = value;
}

void SettingsStore::failed(const char* error) {
    // Returns at once after the first failure, which is what limits the dialog to one per store.
    if (sessionOnly_) return;
    sessionOnly_ = true;
    messages_.dialog("", std::string(error) + "\n" + Lgn(766), DlgType::Error, BtnOK);
}

bool SettingsStore::exists(const std::string& name) {
    return !read(name).empty();
}

bool SettingsStore::hasStartedBefore() {
    return read("PremOuv") == "Oui";
}

void SettingsStore::markStarted() {
    write("PremOuv", "Oui");
}

std::string SettingsStore::readOr(const std::string& name) {
    std::string value = read(name);
    // A stored "" counts as absent: readOr("TirAuto") with nothing stored gives the table's "8",
    // and a name outside the table gives "".
    return value.empty() ? settingDefault(name) : value;
}

std::optional<bool> SettingsStore::readYesNo(const std::string& name) {
    const std::string v = readOr(name);
    // With nothing stored, "AnimCpt" falls back to "O" and gives true, while "PremOuv" (default
    // "") gives nothing.
    if (v == "O") return true;
    if (v == "N") return false;
    return std::nullopt;
}

void SettingsStore::writeYesNo(const std::string& name, bool yes) {
    write(name, yes ? "O" : "N");
}

}  // namespace qv
