#pragma once
// What the document dispatcher asks of the main window around it. Every call
// has a harmless default, so tests and a program without windows give only
// what they check.
#include <string>

class TDocument;

class TDispatcherHost {
public:
    virtual ~TDispatcherHost() = default;
    // A temporary status-bar message; 0 seconds: until the next one.
    virtual void ShowStatusText(const std::string& /*text*/, int /*seconds*/) {}
    virtual void EndStatusText() {}
    // The document list, a caption or the recent list changed: captions, the
    // Window and recent menus and the document bar follow.
    virtual void DocumentsChanged() {}
    virtual TDocument* ActiveDocument() const { return nullptr; }
    virtual void ActivateDocument(TDocument& /*document*/) {}
    virtual bool IsMaximized(const TDocument& /*document*/) const { return false; }
    virtual void Maximize(TDocument& /*document*/) {}
    // Around the emergency path of a failed critical action.
    virtual void MinimizeMainWindow() {}
    virtual void RestoreMainWindow() {}
    // The sound and event hook of the named program events.
    virtual void RaiseEvent(int /*eventId*/) {}
};

// The program events the dispatcher raises.
inline constexpr int kEventNewDoc = 2000;
inline constexpr int kEventOpenDoc = 2020;
inline constexpr int kEventCloseDoc = 2040;
inline constexpr int kEventSaveDoc = 2060;
inline constexpr int kEventAutoSave = 2065;
inline constexpr int kEventAutoSavedDocsFound = 2070;
inline constexpr int kEventAutoSavedDocsRestored = 2075;
inline constexpr int kEventEmailDoc = 2120;
inline constexpr int kEventActivateDoc = 4400;
