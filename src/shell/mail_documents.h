#pragma once
// Commands 300 and 320: the active document or every document goes to the desktop's
// mail program; documents with unsaved changes go as copies of what the window shows.
class TMainForm;

void RegisterMailCommands(TMainForm& form);
