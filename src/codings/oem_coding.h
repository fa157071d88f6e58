#pragma once
// The DOS coding used when no description file supplies codings: the program's
// OEM code page (the one that goes with the ANSI code page `ansiCodePage` when
// that is not the program's), converted through the code-page tables.
#include <string>

#include "codings/coding.h"

TCoding MakeOemCoding(int ansiCodePage, const std::string& name, const std::string& filterName);
