#pragma once
// Ids of the string table that code asks for by name. Code passes these, not
// bare numbers, so a test can check every one against the built table: each
// line here has the form `inline constexpr int kStr... = <id>;`.

inline constexpr int kStrApplicationTitle = 100;   // "Solvanta 1.0"
inline constexpr int kStrOutOfMemory = 200;        // "Out Of Memory"
inline constexpr int kStrExceptionReport = 430;    // "Exception:||%s"
