#pragma once
// The DOS coding used when no description file supplies codings: the OEM code
// page that goes with the ANSI one, converted through the code-page tables.
#include <string>

#include "codings/coding.h"

// 437 for 1252, 866 for 1251, 852 for 1250, and so on; 437 when unknown.
int OemCodePageFor(int ansiCodePage);

TCoding MakeOemCoding(int ansiCodePage, const std::string& name, const std::string& filterName);
