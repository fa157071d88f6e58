#pragma once
// Pictures and a document with an object manager counting in a budget of the test's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/doc_object.h"
#include "model/document.h"
#include "model/image_budget.h"
#include "model/object_manager.h"
#include "platform/png_codec.h"

// A width x height picture of distinct opaque colours, at the given source depth.
inline TDecodedPicture GradientPicture(int width, int height, int sourceBits = 24) {
    TDecodedPicture p;
    p.Width = width;
    p.Height = height;
    p.SourceBitsPerPixel = sourceBits;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.Pixels.push_back(MakeRgb(std::uint32_t(x * 9), std::uint32_t(y * 5), 77));
    return p;
}

inline std::vector<std::uint8_t> SmallPng(int width = 5, int height = 3) {
    return EncodePng(GradientPicture(width, height));
}

inline std::unique_ptr<TDocPicture> PngPicture(int width = 5, int height = 3) {
    auto picture = std::make_unique<TDocPicture>();
    picture->Image.SetPngBytes(SmallPng(width, height));
    return picture;
}

inline std::unique_ptr<TDocPicture> LivePicture(int width, int height, int sourceBits = 24) {
    auto picture = std::make_unique<TDocPicture>();
    picture->Image.SetLiveBitmap(GradientPicture(width, height, sourceBits));
    return picture;
}

class ObjectsTest : public ::testing::Test {
protected:
    TDocument Doc{TDocumentMode::Hidden};
    TImageBudget Budget;
    TObjectManager Manager{Doc, Budget};

    TDocObject& Add(std::unique_ptr<TDocObject> object) {
        return *Manager.ObjectById(Manager.AddObject(std::move(object)));
    }
};
