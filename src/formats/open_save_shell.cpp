/*
 * Answers the driver's questions from prepared lists: each dialog call records its question, then
 * takes the first answer off its list. With none left it returns false and leaves the caller's
 * value untouched.
 */
#include "formats/open_save_shell.h"

#include <algorithm>

#include "formats/replacement_file.h"

bool THeadlessOpenSaveShell::ConfirmFormat(const TConfirmFormatInfo& info, int& format) {
    // The record's Window is a span, so its bytes must outlive any later look at it.
    FormatQuestions.push_back(info);
    if (FormatAnswers.empty()) return false;
    format = FormatAnswers.front();
    FormatAnswers.erase(FormatAnswers.begin());
    return true;
}

bool THeadlessOpenSaveShell::AskSaveName(TSaveDialogRequest& request) {
    SaveQuestions.push_back(request);
    if (SaveAnswers.empty()) return false;
    request = SaveAnswers.front();
    SaveAnswers.erase(SaveAnswers.begin());
    return true;
}

bool THeadlessOpenSaveShell::IsOpenElsewhere(const std::string& realPath, const TDocument&) const {
    return std::any_of(OpenElsewhere.begin(), OpenElsewhere.end(),
                       [&](const std::string& name) { return SameFileName(name, realPath); });
}
