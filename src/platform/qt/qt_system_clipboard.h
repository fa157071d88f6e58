#pragma once
// The desktop's clipboard through Qt. Text is handed over as Unicode, so Qt
// offers it under every text target the desktop asks for (text/plain,
// UTF8_STRING...); the other formats go as their bytes.
#include <QMimeData>
#include <QPointer>

#include "platform/system_clipboard.h"

class TQtSystemClipboard : public TSystemClipboard {
public:
    std::vector<std::string> Formats() const override;
    std::optional<std::vector<std::uint8_t>> Data(const std::string& format) const override;
    bool Put(std::vector<TClipboardBlock> blocks) override;
    void Clear() override;
    bool OwnedByProgram() const override;

private:
    // What Put placed; the clipboard frees it once another owner takes over.
    QPointer<QMimeData> Placed_;
};
