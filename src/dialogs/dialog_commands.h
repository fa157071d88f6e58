#pragma once
// The commands that open a dialog and hand its record to the edit that applies it.
class TMainForm;

// Font..., Paragraph..., Page Settings..., Tabs..., Date & Time..., Proportional
// Font Scaling, Picture..., Page Numbering... and Properties... of the menus.
void RegisterDialogCommands(TMainForm& form);
