/*
 * Tells which tag kind refers to an embedded object and adds up its memory, with each derived
 * class building on the base total.
 */
#include "model/doc_object.h"

#include "model/paragraph_tags.h"

std::int64_t TDocObject::MemorySize() const { return std::int64_t(sizeof(TDocObject)) + Image.MemorySize(); }

std::uint8_t TDocPicture::TagKind() const { return tkPicture; }

// The base total already covers the shared fields, so only the size the derived class adds is
// counted here.
std::int64_t TDocPicture::MemorySize() const {
    return TDocObject::MemorySize() + std::int64_t(sizeof(TDocPicture) - sizeof(TDocObject));
}

std::uint8_t TDocOLEObject::TagKind() const { return tkOLEObject; }

std::int64_t TDocOLEObject::MemorySize() const {
    return TDocObject::MemorySize() + std::int64_t(sizeof(TDocOLEObject) - sizeof(TDocObject)) + DataSize() +
           std::int64_t(ClassName.capacity() + Name.capacity());
}
