/*
 * Bridges the program's clipboard blocks to Qt's MIME data. Text travels as a Unicode string in
 * both directions and is UTF-8 on the program's side; other formats are copied byte for byte. Put
 * leaves a guarded pointer behind, from which OwnedByProgram can recognise its own data.
 */
#include "platform/qt/qt_system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <memory>

namespace {

// A prefix test, so "text/plain;charset=utf-8" counts as text too.
bool IsTextFormat(const std::string& format) { return format.rfind("text/plain", 0) == 0 || format == "UTF8_STRING"; }

const QMimeData* Current() { return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard); }

}  // namespace

std::vector<std::string> TQtSystemClipboard::Formats() const {
    std::vector<std::string> formats;
    const QMimeData* mime = Current();
    if (mime == nullptr) return formats;
    for (const QString& format : mime->formats()) formats.push_back(format.toStdString());
    // Qt decodes every text target itself; the program asks for them as UTF-8.
    if (mime->hasText() && std::find(formats.begin(), formats.end(), "text/plain;charset=utf-8") == formats.end())
        formats.emplace_back("text/plain;charset=utf-8");
    return formats;
}

std::optional<std::vector<std::uint8_t>> TQtSystemClipboard::Data(const std::string& format) const {
    const QMimeData* mime = Current();
    if (mime == nullptr) return std::nullopt;
    const QByteArray bytes = IsTextFormat(format) ? (mime->hasText() ? mime->text().toUtf8() : QByteArray())
                                                  : mime->data(QString::fromStdString(format));
    // Null bytes alone do not mean absent: a format the clipboard lists but holds empty yields an
    // empty vector.
    if (bytes.isNull() && !mime->hasFormat(QString::fromStdString(format))) return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool TQtSystemClipboard::Put(std::vector<TClipboardBlock> blocks) {
    auto mime = std::make_unique<QMimeData>();
    for (const TClipboardBlock& block : blocks) {
        const QByteArray bytes(reinterpret_cast<const char*>(block.Data.data()), static_cast<qsizetype>(block.Data.size()));
        // A later text block replaces an earlier one, since the MIME data holds a single text.
        if (IsTextFormat(block.Format))
            mime->setText(QString::fromUtf8(bytes));
        else
            mime->setData(QString::fromStdString(block.Format), bytes);
    }
    // Taken before release(), as the clipboard owns the object from the next call on.
    Placed_ = mime.get();
    QGuiApplication::clipboard()->setMimeData(mime.release(), QClipboard::Clipboard);
    return true;
}

void TQtSystemClipboard::Clear() { QGuiApplication::clipboard()->clear(QClipboard::Clipboard); }

// Placed_ turns null when Qt deletes the data, so a stale address cannot match.
bool TQtSystemClipboard::OwnedByProgram() const {
    // Platforms without a selection owner (offscreen) still hand back the very data placed.
    return QGuiApplication::clipboard()->ownsClipboard() || (Placed_ && Current() == Placed_.data());
}
