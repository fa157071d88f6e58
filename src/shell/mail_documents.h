#pragma once
// Hands files to the desktop's mail program as attachments of a new message.
#include <string>
#include <vector>

class TMainForm;

// The arguments of xdg-email: "--attach" and the file, for every file.
std::vector<std::string> MailArguments(const std::vector<std::string>& files);
// False when no mail program could be started (xdg-email missing).
bool SendDocumentsByMail(const std::vector<std::string>& files);
// Commands 300 and 320: the saved files of the active document or of all documents.
void RegisterMailCommands(TMainForm& form);
