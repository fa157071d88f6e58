/*
 * Tests how a coding's byte tables are built from the strings of a description file, and how that
 * file's sections become codings. A transformation string is laid over the end of an identity
 * table, and a probability sequence gives earlier characters more weight.
 */
#include <gtest/gtest.h>

#include "codings/coding.h"
#include "codings/coding_description_file.h"

TEST(Coding, TableStringsCoverTheLastBytes) {
    struct Case { std::size_t length; std::size_t firstCovered; };
    // A string of n characters covers the last n bytes: 128 of them start at 256 - 128 = 128. Byte
    // 33 is the lowest that can change, so 224 characters begin there just as 223 do.
    for (auto [length, firstCovered] : {Case{128, 128}, Case{224, 33}, Case{223, 33}, Case{1, 255}}) {
        TByteTable table = TCoding::IdentityTable();
        FillTransformationTable(table, std::string(length, 'x'));
        EXPECT_EQ(table[firstCovered], 'x') << length;
        EXPECT_EQ(table[firstCovered - 1], firstCovered - 1) << length;
    }
}

TEST(Coding, ImagesBelowSpaceLeaveTheByte) {
    TByteTable table = TCoding::IdentityTable();
    // The two characters stand for bytes 254 and 255; only the second is an acceptable image.
    FillTransformationTable(table, std::string("\x05Z", 2));
    EXPECT_EQ(table[254], 254);
    EXPECT_EQ(table[255], 'Z');
}

TEST(Coding, ProbabilitySequenceWeights) {
    // The weight is the length minus the position: e gets 6 - 0 and n gets 6 - 5.
    TByteTable weights = WeightsFromProbabilitySequence("etaoin");
    EXPECT_EQ(weights['e'], 6);
    EXPECT_EQ(weights['n'], 1);
    EXPECT_EQ(weights['z'], 0);
    weights = WeightsFromProbabilitySequence("eae");
    // The first place of a repeated character counts; the last would give e only 1.
    EXPECT_EQ(weights['e'], 3);
    EXPECT_EQ(weights['a'], 2);
}

TEST(Coding, LongSequencesClampInsteadOfWrapping) {
    // Unclamped, a would weigh 300, which wraps to 44 in a byte, while b at position 45 reaches
    // exactly 255.
    std::string sequence(300, 'x');
    sequence[0] = 'a';
    sequence[45] = 'b';
    TByteTable weights = WeightsFromProbabilitySequence(sequence);
    EXPECT_EQ(weights['a'], 255);
    EXPECT_EQ(weights['b'], 255);
    EXPECT_EQ(weights['x'], 255);
}

TEST(CodingDescriptionFile, ReadsSectionsInOrderAndInvertsTables) {
    // With the A added the string has 128 characters, so it covers bytes 128 to 255.
    std::string toAnsi(127, '?');
    toAnsi += 'A';  // byte 255 reads as 'A'
    std::string file = "[Header]\r\nCodingCount=3\r\nANSI_ProbabilitySequence=ea\r\n"
                       "[Coding1]\r\nCodingName=First\r\nToAnsi_TransformationTable=" + toAnsi + "\r\n"
                       "[Coding2]\r\nCodingName=\r\n"
                       "[coding3]\nCodingName=Third\nOpenSaveFilter=*.t3\nDefaultExtension=t3\nProbabilitySequence=\\\"\n";
    TCodingDescriptionFile description(file);
    EXPECT_EQ(description.AnsiWeights()['e'], 2);
    auto codings = description.Codings();
    // The header announces three codings, but the second has an empty name and is dropped, so the
    // third becomes codings[1].
    ASSERT_EQ(codings.size(), 2u);
    EXPECT_EQ(codings[0].Coding.Name, "First");
    EXPECT_EQ(codings[0].Coding.ToAnsi[255], 'A');
    EXPECT_EQ(codings[0].Coding.FromAnsi['A'], 255);
    EXPECT_EQ(codings[0].Coding.Filter, "*.*");
    EXPECT_EQ(codings[0].DefaultExtension, "txt");
    EXPECT_EQ(codings[1].Coding.Name, "Third");
    EXPECT_EQ(codings[1].DefaultExtension, "t3");
    EXPECT_EQ(codings[1].Coding.Weights['\\'], 2);  // raw bytes: the backslash is not an escape
    EXPECT_EQ(codings[1].Coding.ToAnsi[200], 200);
}
