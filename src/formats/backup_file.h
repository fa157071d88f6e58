#pragma once
// Backups of a document's file, and copies of files.
#include <string>

// The name with its extension replaced by ".bak", or by ".bak_bak" when it
// already is ".bak" (in any case); only the last path component's extension counts.
std::string BackupFileName(const std::string& name);

// Copies `from` onto `to` without ever leaving `to` half written.
bool CopyFileReplacing(const std::string& from, const std::string& to);
// Copies the file `from` into the open descriptor `to`.
bool CopyFileInto(const std::string& from, int to);
