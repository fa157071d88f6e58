/*
 * Hands out the installed options, or built-in defaults while none are installed, and works out
 * the default document folder.
 */
#include "model/model_options.h"

#include <cstdlib>

std::string TDefaultModelOptions::DocFolder() const {
    if (!DocFolder_.empty()) return DocFolder_;
    const char* home = std::getenv("HOME");
    // Without HOME the result is "/Documents/".
    return std::string(home != nullptr ? home : "") + "/Documents/";
}

namespace {

TModelOptions* InstalledOptions = nullptr;

}  // namespace

TModelOptions& ModelOptions() {
    static TDefaultModelOptions defaults;
    return InstalledOptions != nullptr ? *InstalledOptions : defaults;
}

void SetModelOptions(TModelOptions* options) { InstalledOptions = options; }
