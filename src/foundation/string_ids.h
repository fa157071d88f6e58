#pragma once
// Ids of the string table that code keeps in constants. A test checks each one,
// and every literal id in a GetStr(N) or FmtStr(N, ...) call, against the built
// table, so an id held anywhere else escapes it: keep them here, one a line in
// the form `inline constexpr int kStr... = <id>;`.

inline constexpr int kStrApplicationTitle = 100;   // "Solvanta 1.0"
inline constexpr int kStrOutOfMemory = 200;        // "Out Of Memory"
inline constexpr int kStrExceptionReport = 430;    // "Exception:||%s"
inline constexpr int kStrOpenDocumentException = 440;  // "Exception with message||\"%s\"||raised while opening document \"%s\""
inline constexpr int kStrDocumentType = 3520;          // "Solvanta Document"
inline constexpr int kStrToolbarSettingsType = 3523;   // "Solvanta Toolbar Settings"
inline constexpr int kStrCustomCodingsType = 3524;     // "Solvanta Custom Codings"
