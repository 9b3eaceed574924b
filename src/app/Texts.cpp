// Placeholder table, replaced by the full one.
#include "app/Texts.h"

#include "app/Edition.h"
#include "app/Messages.h"

namespace qv {
namespace {
Messages* g_messages = nullptr;
}

void setTextMessages(Messages* messages) {
    g_messages = messages;
}

std::string Lgn(int n) {
    const bool fr = edition().french();
    if (n == 0 || n == 300) return fr ? "Quilvane" : "Reror odez - Ireza zarez";
    if (n < 0 || n > (fr ? 636 : 700)) {
        if (g_messages) g_messages->plain("erreur: code exclus de la fontion");
        return {};
    }
    return {};
}

}  // namespace qv
