#pragma once
// The colours of the user interface: 28 roles, each either set by the
// active colour scheme or left to its default.
#include <array>
#include <cstdint>
#include <string>

#include "platform/system_colors.h"

inline constexpr int kColorRoleCount = 28;

enum TColorRole : std::uint8_t {
    crAutoText, crSpecialSymbol, crPageBackground, crPageMarginBorder, crInterpageSpace, crPageBorderAndShadow,
    crRulerBackground, crRulerMargin, crRulerCore, crRulerText, crRulerTabPosition, crRulerGrayedTabPosition,
    crRulerNewTabPosition, crWarningDialogBackground, crWarningDialogText, crWarningDialogTextBorder,
    crErrorDialogBackground, crErrorDialogText, crErrorDialogTextBorder, crInformationDialogBackground,
    crInformationDialogText, crInformationDialogTextBorder, crConfirmationDialogBackground,
    crConfirmationDialogText, crConfirmationDialogTextBorder, crCustomDialogBackground, crCustomDialogText,
    crCustomDialogTextBorder,
};

// A role's colour when the scheme leaves it unset: a desktop colour, or a
// fixed one.
struct TRoleDefault {
    bool IsSystem = false;
    TSystemColor System = TSystemColor::WindowText;
    TColorRef Color = 0;
};
const TRoleDefault& RoleDefault(int role);
std::string ColorRoleName(int role);

inline constexpr TColorRef kUnsetColor = -1;

struct TColorScheme {
    std::string Name;
    std::array<TColorRef, kColorRoleCount> Colors;
    TColorScheme() { Colors.fill(kUnsetColor); }
};

// "Name_" followed by one group of 8 hexadecimal digits per role in role
// order, most significant digit first; "FFFFFFFF" leaves the role unset.
// All 28 groups are read; roles without a group stay unset, and reading
// stops at the first group that is not 8 hexadecimal digits.
TColorScheme ParseColorScheme(const std::string& text);
std::string FormatColorScheme(const TColorScheme& scheme);
bool SameColors(const TColorScheme& a, const TColorScheme& b);

// The scheme's value of a role, or the role's default, as an RGB colour.
TColorRef RoleColor(const std::array<TColorRef, kColorRoleCount>& colors, int role);
