#pragma once
// Objects embedded in paragraph content: pictures and OLE objects. A tag of
// kind 13 or 14 holds the object's id in its document's object manager.
#include <cstdint>
#include <string>
#include <vector>

#include "model/doc_object_image.h"

class TDocument;
class TObjectManager;

class TDocObject {
public:
    TDocObject() : Image(*this) {}
    virtual ~TDocObject() = default;
    TDocObject(const TDocObject&) = delete;
    TDocObject& operator=(const TDocObject&) = delete;

    // The tag kind that refers to this object (tkPicture or tkOLEObject).
    virtual std::uint8_t TagKind() const = 0;
    // Bytes held, for the undo history's accounting.
    virtual std::int64_t MemorySize() const;

    // Set when the object is added to an object manager; null before.
    TDocument* Doc() const { return Doc_; }
    TObjectManager* Manager() const { return Manager_; }
    std::int32_t Id() const { return Id_; }

    std::int32_t Width = 0;   // twips, unscaled
    std::int32_t Height = 0;
    std::int32_t ScaleX = 100;  // percent
    std::int32_t ScaleY = 100;
    TDocObjectImage Image;

private:
    friend class TObjectManager;
    TDocument* Doc_ = nullptr;
    TObjectManager* Manager_ = nullptr;
    std::int32_t Id_ = 0;
};

class TDocPicture : public TDocObject {
public:
    std::uint8_t TagKind() const override;
    std::int64_t MemorySize() const override;
};

// How an OLE object is tied to its source.
enum TOLEObjectKind : std::uint8_t {
    okNone = 0,
    okEmbedded = 1,
    okLink = 2,
    okAutoLink = 3,
    okSubscriber = 4,
    okPublisher = 5,
    okEmbeddedAsIcon = 6,
    okHtml = 7,
    okControl = 8,
};

// Shown through its result picture in Image; its native data are kept as they came.
class TDocOLEObject : public TDocObject {
public:
    std::uint8_t TagKind() const override;
    std::int64_t MemorySize() const override;

    std::int64_t DataSize() const { return std::int64_t(Data.size()); }

    std::uint8_t ObjectKind = okNone;
    std::vector<std::uint8_t> Data;
    std::string ClassName;
    std::string Name;
};
