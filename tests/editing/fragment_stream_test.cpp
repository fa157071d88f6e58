/*
 * Writes paragraphs into a byte stream with TFragmentWriter and reads them back as segments, each
 * a byte range with an optional format and paragraph end. The bytes 29 and 30 act as markers in
 * the stream but may also occur inside tag values and formats, so the reader has to step over
 * those as units.
 */
#include "editing/fragment_stream.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "model/paragraph_tags.h"

namespace {

TEST(FragmentStream, MarkerBytesInsideTagsAndFormatsAreNotBreaks) {
    TFlexibleString stream;
    TFragmentWriter writer(stream);
    TFlexibleString first;
    first.AppendData("a", 1);
    first.AppendTag(caSize, 0x1D1E1D1E);  // the value bytes are 29 and 30
    first.AppendTag(tkSpecialChar, scParagraphEnd);
    writer.AppendContent(first);
    TParFormatingState format = DefaultParFormat();
    format[paLeftIndent] = 0x1E1D;
    writer.EndParagraph(format, true);
    writer.AppendContent(first);
    writer.EndParagraph(format, false);  // same format: not written again
    TFlexibleString last;
    // No EndParagraph follows, so this content becomes a trailing segment that ends no paragraph,
    // and the break count stays at 2.
    last.AppendTag(caBold, 29);
    writer.AppendContent(last);

    const std::vector<TFragmentSegment> segments = ReadFragmentSegments(stream);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].End - segments[0].Begin, first.Length());
    EXPECT_TRUE(segments[0].HasFormat);
    EXPECT_EQ(segments[0].Format, format);
    EXPECT_TRUE(segments[1].EndsParagraph);
    EXPECT_FALSE(segments[1].HasFormat);
    EXPECT_EQ(segments[2].End - segments[2].Begin, kTagSize);
    EXPECT_FALSE(segments[2].EndsParagraph);
    EXPECT_EQ(FragmentParBreaks(stream), 2);
}

TEST(FragmentStream, MalformedStreamsAreRefused) {
    TFlexibleString truncatedTag;
    // The explicit length carries the zero byte that starts a tag. The stream then stops before
    // the tag is complete.
    truncatedTag.AppendData("ab\0\x01", 4);
    EXPECT_THROW(ReadFragmentSegments(truncatedTag), EGeneralError);
    TFlexibleString truncatedFormat;
    // The markers announce a format, but two bytes cannot hold one.
    truncatedFormat.AppendData("x\x1D\x1E\x01\x02", 5);
    EXPECT_THROW(ReadFragmentSegments(truncatedFormat), EGeneralError);
}

TEST(FragmentStream, EmptyStreamIsOneEmptySegment) {
    const TFlexibleString empty;
    const auto segments = ReadFragmentSegments(empty);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].Begin, segments[0].End);
}

}  // namespace
